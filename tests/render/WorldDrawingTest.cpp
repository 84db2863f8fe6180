// Headless renders read back at chosen pixels.
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "Files.h"
#include "RenderFixture.h"
#include "render/ParticleSystem.h"
#include "render/Picture.h"
#include "render/RenderDevice.h"

using namespace cw;
using cwtest::RenderWorld;

namespace {

// Places a camera by position and Euler angles and names the world point to draw at. The point has
// z = 0 in each case, because the test projects back onto that plane.
struct ProjectionCase {
    const char* name;
    bool ortho;
    Vec3 camPos, camEuler;
    Vec3 sprite;
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const ProjectionCase& c, std::ostream* os) {
    *os << c.name;
}

class ProjectionTest : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(ProjectionTest, SpriteCentreLandsWhereTheCameraProjectsIt) {
    const auto& p = GetParam();
    RenderWorld w;
    Camera* cam = w.camera(p.ortho, p.camPos, p.camEuler);
    w.sprite("Red", p.sprite, cwtest::kRed, 0, {0.5f, 0.5f});
    Vec3 s = cam->worldToScreenPoint(p.sprite);
    // The capture draws the frame itself, so no engine.frame() is needed before reading pixels.
    auto frame = ScreenCapture::captureFrame();
    ASSERT_EQ(frame.width, 320);
    EXPECT_EQ(RenderWorld::at(frame, s), cwtest::kRed) << "at " << s.x << "," << s.y;
    // Half a unit beside the quarter-unit-wide sprite lies background.
    Vec3 beside = cam->worldToScreenPoint(p.sprite + Vec3(0.5f, 0, 0));
    EXPECT_EQ(RenderWorld::at(frame, beside), cwtest::kBlack);
    // The way back lands on the sprite's point of the plane z = 0.
    Vec3 back = cam->screenToWorldPoint(Vec2(s.x, s.y));
    EXPECT_NEAR(back.x, p.sprite.x, 1e-3);
    EXPECT_NEAR(back.y, p.sprite.y, 1e-3);
}

// The last argument turns each case's name into the test's suffix, as in
// SpriteCentreLandsWhereTheCameraProjectsIt/OrthoRolled. The names must therefore be unique and
// hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cameras, ProjectionTest,
    ::testing::Values(ProjectionCase{"Ortho", true, {1, 2, -10}, {0, 0, 0}, {3, 1, 0}},
                      ProjectionCase{"OrthoRolled", true, {0, 0, -10}, {0, 0, 30}, {2, 1, 0}},
                      ProjectionCase{"Perspective", false, {0, 0, -10}, {0, 0, 0}, {2, 1, 0}},
                      ProjectionCase{"PerspectiveTilted", false, {0, -6, -8}, {-35, 10, 0}, {1, 2, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WorldDrawing, OrthographicRuleMapsHalfHeightToOrthographicSize) {
    RenderWorld w;  // 320 x 240
    Camera* cam = w.camera(true, {1, 2, -10});
    // Half the height, 120 pixels, covers 5 units, so a unit is 24 pixels on both axes.
    cam->orthographicSize = 5;
    // 120 pixels per 5 units: (3, 1) is 2 units right and 1 down of the camera.
    Vec3 s = cam->worldToScreenPoint({3, 1, 0});
    EXPECT_NEAR(s.x, 160 + 2 * 24, 1e-3);
    // Screen y counts upwards: a point below the camera gets a smaller y, here 120 - 24 = 96. z is
    // the distance along the view, from -10 to 0.
    EXPECT_NEAR(s.y, 120 - 1 * 24, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-4);
}

TEST(WorldDrawing, HigherOrderCoversLowerAndEqualOrdersKeepCreationOrder) {
    struct Case {
        int firstOrder, secondOrder;
        std::uint32_t expected;
    };
    // The first case sets a higher order against a later creation, and the order wins. With equal
    // orders the sprite created second lies on top.
    for (Case c : {Case{1, 0, cwtest::kRed}, Case{0, 1, cwtest::kBlue}, Case{3, 3, cwtest::kBlue}}) {
        RenderWorld w;
        Camera* cam = w.camera(true);
        w.sprite("First", {0, 0, 0}, cwtest::kRed, c.firstOrder);
        w.sprite("Second", {0.2f, 0, 0}, cwtest::kBlue, c.secondOrder);
        auto f = ScreenCapture::captureFrame();
        // x = 0.1 is midway between the centres at 0 and 0.2, where both sprites lie, so the
        // colour tells which was drawn last.
        EXPECT_EQ(RenderWorld::at(f, cam->worldToScreenPoint({0.1f, 0, 0})), c.expected)
            << c.firstOrder << " vs " << c.secondOrder;
    }
}

TEST(WorldDrawing, PerspectiveDrawsTheNearerCubeOverTheFartherOne) {
    RenderWorld w;
    Camera* cam = w.camera(false, {0, 0, -10});
    // The near cube is made first: only distance can put it on top.
    w.cube("Near", {0.3f, 0, -2}, cwtest::kRed);
    // Made last, this cube would cover the near one if creation order decided. Its size of 3 puts
    // its front face at z = 3 - 1.5 = 1.5 and lets it stick out beside the near cube.
    w.cube("Far", {0, 0, 3}, cwtest::kBlue, 3);
    auto f = ScreenCapture::captureFrame();
    EXPECT_EQ(RenderWorld::at(f, cam->worldToScreenPoint({0.3f, 0, -2.5f})), cwtest::kRed);
    // x = -1.2 is within the far cube's half width of 1.5 and clear of the near cube, which proves
    // the far one was drawn at all.
    EXPECT_EQ(RenderWorld::at(f, cam->worldToScreenPoint({-1.2f, 0, 1.5f})), cwtest::kBlue);
}

TEST(WorldDrawing, SideFaceBetweenTwoTouchingCubesNeverShowsThroughTheirFronts) {
    RenderWorld w;
    Camera* cam = w.camera(false, {0.5f, -8.5f, -13}, {-32, 0, 0});
    // Green appears neither on the walls nor as a shadow, so a gap at the seam can be told from a
    // dark side face.
    cam->backgroundColor = Color::rgb(0x00ff00);
    auto* lightObj = w.scene().createObject("Directional Light");
    lightObj->localEulerAngles = {-90, 0, 0};  // shining along +y: only the faces turned to -y get light
    auto* light = lightObj->addComponent<Light>();
    // Without ambient light, faces turned away from the light are black. The hidden sides at the
    // seam would then show up as dark pixels between the white fronts.
    light->ambient = 0;
    // Cubes 2 wide at x = 0 and x = 2 meet in the plane x = 1. With y = -3 and z = -1 their fronts
    // lie at y = -4 and run from z = -2 to 0.
    for (float x : {0.0f, 2.0f}) {
        auto* m = w.cube("Wall", {x, -3, -1}, cwtest::kWhite, 2);
        m->lit = true;
    }
    auto f = ScreenCapture::captureFrame();
    // Walks along the seam, starting 0.2 inside the edge at z = -2 and stopping before the one at
    // z = 0, so that neither outline is sampled.
    for (float z = -1.8f; z < -0.1f; z += 0.1f) {
        Vec3 p = cam->worldToScreenPoint({1, -4, z});
        // Two pixels to each side of the seam are checked as well, because rounding may put a
        // stray side pixel next to the projected line.
        for (int dx = -2; dx <= 2; ++dx) {
            std::uint32_t px = f.at(static_cast<int>(p.x) + dx, static_cast<int>(p.y));
            EXPECT_EQ(px, cwtest::kWhite) << "z " << z << " dx " << dx;
        }
    }
}

TEST(WorldDrawing, TiltedCubeShowsItsCapAndSidesNotItsBottom) {
    RenderWorld w;
    Camera* cam = w.camera(false, {0, -6, -8}, {-35, 0, 0});
    auto* o = w.scene().createObject("Box");
    // A scale of 2 makes the box reach from -1 to 1 on each axis, which the probe points below
    // rely on.
    o->localScale = {2, 2, 2};
    auto* m = o->addComponent<MeshRenderer>(Mesh::boxCapAndSides());
    // The order of the materials follows the parts of the mesh: the first goes to the cap, the
    // second to the sides.
    m->materials = {std::make_shared<Material>(Shader{}, Picture::solid(cwtest::kRed)),
                    std::make_shared<Material>(Shader{}, Picture::solid(cwtest::kBlue))};
    auto f = ScreenCapture::captureFrame();
    // The cap faces the camera at -z; the side facing -y is seen from below-front.
    EXPECT_EQ(RenderWorld::at(f, cam->worldToScreenPoint({0, 0, -1})), cwtest::kRed);
    EXPECT_EQ(RenderWorld::at(f, cam->worldToScreenPoint({0, -1, -0.2f})), cwtest::kBlue);
    // Switching the camera to orthographic at run time shows only the cap.
    cam->orthographic = true;
    // The camera now looks straight along z, so the sides are edge-on. The probe at (0.9, 0.9) is
    // close to the cap's corner and must still be red.
    cam->object().localEulerAngles = {0, 0, 0};
    cam->object().localPosition = {0, 0, -8};
    auto flat = ScreenCapture::captureFrame();
    EXPECT_EQ(RenderWorld::at(flat, cam->worldToScreenPoint({0.9f, 0.9f, -1})), cwtest::kRed);
}

TEST(WorldDrawing, LightDimsLitRenderersOnly) {
    for (float intensity : {1.0f, 0.2f}) {
        RenderWorld w;
        Camera* cam = w.camera(true);
        auto* lightObj = w.scene().createObject("Directional Light");
        auto* light = lightObj->addComponent<Light>();
        light->intensity = intensity;
        // With no ambient part the intensity alone sets the brightness of the lit sprite.
        light->ambient = 0;
        auto* lit = w.sprite("Lit", {-1, 0, 0}, cwtest::kWhite, 0);
        lit->lit = true;
        w.sprite("Unlit", {1, 0, 0}, cwtest::kWhite);
        auto f = ScreenCapture::captureFrame();
        std::uint32_t litPx = RenderWorld::at(f, cam->worldToScreenPoint({-1, 0, 0}));
        // Pixels are packed with red in the top byte. An intensity of 0.2 should give 255 * 0.2 =
        // 51, and the tolerance of 3 leaves room for rounding.
        int red = static_cast<int>(litPx >> 24);
        EXPECT_NEAR(red, 255 * intensity, 3);
        // This sprite never sets lit, so it stays pure white even at intensity 0.2.
        EXPECT_EQ(RenderWorld::at(f, cam->worldToScreenPoint({1, 0, 0})), cwtest::kWhite);
    }
}

TEST(WorldDrawing, MaterialOffsetAndScaleShowOnePartOfThePicture) {
    // 2 x 2 picture: top row red, green; bottom row blue, white.
    const std::uint32_t px[] = {cwtest::kRed, cwtest::kGreen, cwtest::kBlue, cwtest::kWhite};
    // The pixel array starts with the top row, while the texture offset counts from the bottom:
    // offset (0, 0) shows blue from the second row, and (0, 0.5) shows red from the first.
    Picture quad = Picture::fromPixels(2, 2, px);
    struct Case {
        Vec2 offset;
        std::uint32_t expected;
    };
    for (Case c : {Case{{0, 0}, cwtest::kBlue}, Case{{0.5f, 0}, cwtest::kWhite},
                   Case{{0, 0.5f}, cwtest::kRed}, Case{{0.5f, 0.5f}, cwtest::kGreen}}) {
        RenderWorld w;
        Camera* cam = w.camera(true);
        auto* s = w.sprite("Tile", {0, 0, 0}, cwtest::kBlack, 0, {2, 2});
        // The material's picture is drawn in place of the black one the sprite was made with.
        s->material = std::make_shared<Material>(Shader{}, quad);
        s->material->mainTextureOffset = c.offset;
        // Half the picture in each direction is one of its four pixels, stretched over the whole
        // sprite.
        s->material->mainTextureScale = {0.5f, 0.5f};
        auto f = ScreenCapture::captureFrame();
        // Two points near opposite corners and the centre must all have the one colour, so neither
        // a neighbouring pixel nor a blend may show.
        for (Vec3 p : {Vec3(-0.8f, -0.8f, 0), Vec3(0.8f, 0.8f, 0), Vec3(0, 0, 0)})
            EXPECT_EQ(RenderWorld::at(f, cam->worldToScreenPoint(p)), c.expected)
                << c.offset.x << "," << c.offset.y;
    }
}

TEST(WorldDrawing, MissingPictureLogsOnceAndDrawsNothing) {
    RenderWorld w;
    Camera* cam = w.camera(true);
    for (int i = 0; i < 2; ++i) {
        auto* o = w.scene().createObject("Ghost");
        // Both objects ask for the same name, but the failure is reported for the first request
        // and not again for the second.
        o->addComponent<SpriteRenderer>()->setPicture("Sprites/NoSuchPicture");
    }
    auto f = ScreenCapture::captureFrame();
    EXPECT_EQ(RenderWorld::at(f, cam->worldToScreenPoint({0, 0, 0})), cwtest::kBlack);
    int lines = 0;
    for (auto& l : w.log.lines())
        if (l.text.find("Sprites/NoSuchPicture") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    // That one line is logged as an error, and drawing the pictureless sprites adds no further
    // error.
    EXPECT_EQ(w.log.count(log::Level::Error), 1);
}

TEST(WorldDrawing, ShippedSvgRastersAtTheDrawnSize) {
    RenderWorld w;
    Camera* cam = w.camera(true);
    // The view is now 2 units high, the same as the sprite, so the vector picture is drawn 240
    // pixels tall.
    cam->orthographicSize = 1;
    Picture p = Picture::load("Sprites/Box");
    ASSERT_TRUE(p.valid()) << "data/Sprites/Box.svg";
    EXPECT_GT(p.width(), 0);
    auto* s = w.scene().createObject("Box")->addComponent<SpriteRenderer>(p, Vec2(2, 2));
    (void)s;
    auto f = ScreenCapture::captureFrame();
    // The box fills the view: its centre is drawn (not background).
    EXPECT_NE(RenderWorld::at(f, {160, 120, 0}), cwtest::kBlack);
}

// A vector picture's size comes from its root element without rasterising it, in any unit the rasteriser
// reads (96 pixels to the inch).
TEST(WorldDrawing, VectorPictureSizeIsTheDeclaredOne) {
    // The cases cover width and height winning over the viewBox, either quote style and order of
    // attributes, a viewBox alone with commas, and inches: 1 in is 96 pixels and 0.5 in is 48.
    struct Case {
        const char* root;
        int w, h;
    };
    const Case cases[] = {
        {R"(width="120" height="80" viewBox="0 0 12 8")", 120, 80},
        {R"(viewBox="0 0 12 8" height='40px' width='64px')", 64, 40},
        {R"(viewBox="0,0,48,24")", 48, 24},
        {R"(width="1in" height="0.5in")", 96, 48},
    };
    // Declared before the engine, so the directory is still there for as long as the engine may
    // read from it.
    cwtest::TempDir res;
    std::filesystem::create_directories(res.path() / "Sized");
    // Each file starts with an XML declaration and holds a rect with its own width and height of
    // 4. The size has to come from the svg element between them.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        std::ofstream(res.path() / "Sized" / ("P" + std::to_string(i) + ".svg"))
            << "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" " << cases[i].root
            << "><rect x=\"0\" y=\"0\" width=\"4\" height=\"4\" fill=\"#F00\"/></svg>\n";
    EngineConfig config;
    // The directory must be in the config before the engine is built from it. Pictures are then
    // named relative to it and without their extension.
    config.resourceDirs.push_back(res.str());
    cwtest::HeadlessEngine e(config);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Picture p = Picture::load("Sized/P" + std::to_string(i));
        ASSERT_TRUE(p.valid()) << cases[i].root;
        EXPECT_EQ(p.width(), cases[i].w) << cases[i].root;
        EXPECT_EQ(p.height(), cases[i].h) << cases[i].root;
    }
}

// A picture of one colour is known as such (a GPU fills it instead of sampling it); a single pixel
// of another colour, a vector picture or no picture at all is not.
TEST(WorldDrawing, OnlyAPictureOfOneColourIsUniform) {
    cwtest::HeadlessEngine e;
    std::uint32_t rgba = 0;
    EXPECT_TRUE(Picture::solid(0x11223344u, 3, 2).isUniform(&rgba));
    EXPECT_EQ(rgba, 0x11223344u);
    const std::uint32_t alike[4] = {0xA0B0C0FFu, 0xA0B0C0FFu, 0xA0B0C0FFu, 0xA0B0C0FFu};
    EXPECT_TRUE(Picture::fromPixels(2, 2, alike).isUniform(&rgba));
    EXPECT_EQ(rgba, 0xA0B0C0FFu);
    // The last pixel differs by one in its lowest byte, so a test of the first few pixels or of
    // the colour without alpha would miss it.
    const std::uint32_t lastDiffers[4] = {0xA0B0C0FFu, 0xA0B0C0FFu, 0xA0B0C0FFu, 0xA0B0C0FEu};
    EXPECT_FALSE(Picture::fromPixels(2, 2, lastDiffers).isUniform());
    EXPECT_FALSE(Picture::load("Sprites/Floor").isUniform());
    EXPECT_FALSE(Picture().isUniform());
}

// A small file can stand for a huge picture: past 4096 x 4096 pixels it is refused from its declared size,
// before a pixel is decoded, with one warning and an empty picture.
TEST(WorldDrawing, PicturesPastThePixelLimitAreRefusedWithOneWarning) {
    cwtest::TempDir res;
    std::filesystem::create_directories(res.path() / "Big");
    // 4097 x 4097 one-bit pixels in 2 kB (made with zlib for this test).
    std::filesystem::copy_file(CW_FIXTURE_DIR "/huge-4097.png", res.path() / "Big" / "Png.png");
    // 5000 mm is about 18898 pixels a side. The percentages fall back to the viewBox, where 20000
    // x 900 is 18 million pixels against the limit's 16.8 million. The last is one column too
    // wide.
    const char* roots[] = {R"(width="5000mm" height="5000mm")", R"(width="100%" height="100%" viewBox="0 0 20000 900")",
                           R"(width="4097" height="4096")"};
    for (std::size_t i = 0; i < std::size(roots); ++i)
        std::ofstream(res.path() / "Big" / ("Svg" + std::to_string(i) + ".svg"))
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" " << roots[i] << "><rect width=\"4\" height=\"4\"/></svg>\n";
    // Exactly 4096 x 4096 must still load, which pins the limit from the other side.
    std::ofstream(res.path() / "Big" / "Fits.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="4096" height="4096"><rect width="4" height="4"/></svg>)";
    EngineConfig config;
    config.resourceDirs.push_back(res.str());
    cwtest::HeadlessEngine e(config);
    for (const char* name : {"Big/Png", "Big/Svg0", "Big/Svg1", "Big/Svg2"}) {
        // Warnings add up over the loop, so each name is measured from its own starting count.
        const int before = e.log.count(log::Level::Warning);
        EXPECT_FALSE(Picture::load(name).valid()) << name;
        // The second request is refused as well but adds no second warning.
        EXPECT_FALSE(Picture::load(name).valid()) << name;
        EXPECT_EQ(e.log.count(log::Level::Warning), before + 1) << name << ": one warning, once";
        EXPECT_NE(e.log.lines().back().text.find("Picture too large: " + std::string(name)), std::string::npos)
            << e.log.lines().back().text;
    }
    EXPECT_TRUE(Picture::load("Big/Fits").valid());
    EXPECT_EQ(e.log.count(log::Level::Error), 0);
}

// Joins four bytes, highest first: 00 00 00 C8 gives 200. The casts to uint8_t keep a signed char
// such as C8 from spreading its sign into the upper bits. The string must hold at least at + 4
// bytes, which the caller checks.
std::uint32_t readBigEndian(const std::string& s, std::size_t at) {
    return (std::uint32_t(std::uint8_t(s[at])) << 24) | (std::uint32_t(std::uint8_t(s[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(s[at + 2])) << 8) | std::uint32_t(std::uint8_t(s[at + 3]));
}

TEST(ScreenCaptureTest, HeadlessCaptureWritesAScreenSizedPngAtTheFrameEnd) {
    RenderWorld w(200, 120);
    w.camera(true);
    w.sprite("Red", {0, 0, 0}, cwtest::kRed);
    // Frame drawing is off here, so the picture has to come from the capture request itself.
    ASSERT_FALSE(w.engine.renderEnabled());
    std::string path = (w.dataDir.path() / "Level1.png").string();
    ScreenCapture::captureToPng(path);
    // captureToPng() just notes the request; the file is written during the next frame().
    EXPECT_FALSE(std::filesystem::exists(path));
    w.engine.frame();
    ASSERT_TRUE(std::filesystem::exists(path));
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The height field occupies bytes 20 to 23, so more than 24 bytes is enough for both reads
    // below.
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // A PNG starts with 8 signature bytes, then 4 for the chunk length and 4 for the name IHDR.
    // The width therefore starts at byte 16 and the height at 20.
    EXPECT_EQ(readBigEndian(bytes, 16), 200u);
    EXPECT_EQ(readBigEndian(bytes, 20), 120u);
}

// A capture cut short by a full disk (here a file-size limit) leaves the old picture, no half-written
// one, and counts as a failed write of the run.
TEST(ScreenCaptureTest, ACaptureIsWrittenWholeOrNotAtAll) {
    RenderWorld w(200, 120);
    w.camera(true);
    w.sprite("Red", {0, 0, 0}, cwtest::kRed);
    const auto path = w.dataDir.path() / "Level1.png";
    std::ofstream(path) << "the old picture";
    // The count covers the whole run, so earlier tests may have raised it and the check needs a
    // difference.
    const int failed = Files::failedWrites();
    {
        // Writing past the size limit raises SIGXFSZ, which ends the process by default. Ignored,
        // it lets the write fail with an error the program can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit before{};
        ::getrlimit(RLIMIT_FSIZE, &before);
        // Copying the old limits keeps the hard limit as it was, so the soft one can be raised
        // again afterwards.
        rlimit cut = before;
        cut.rlim_cur = 100;
        ::setrlimit(RLIMIT_FSIZE, &cut);
        ScreenCapture::captureToPng(path.string());
        // The write happens in this frame, so the limit has to stay in force until it returns and
        // be lifted before anything else is written.
        w.engine.frame();
        ::setrlimit(RLIMIT_FSIZE, &before);
    }
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "the old picture");
    EXPECT_EQ(Files::failedWrites(), failed + 1);
    EXPECT_EQ(w.log.count(log::Level::Error), 1);
    int files = 0;
    // Each directory entry has a non-empty path and adds one, so the sum is the number of entries.
    for (const auto& e : std::filesystem::directory_iterator(w.dataDir.path())) files += !e.path().empty();
    EXPECT_EQ(files, 1) << "no temporary file stays";
    // The same request without the limit replaces the old picture. Its size of over 100 bytes also
    // proves that the limit did cut the first attempt short.
    ScreenCapture::captureToPng(path.string());
    w.engine.frame();
    EXPECT_GT(std::filesystem::file_size(path), 100u);
}

}  // namespace

// Particles face the camera as sprites of their own size and colour over life, in both projections.
TEST(WorldDrawing, ParticlesDrawAsCameraFacingSpritesInBothProjections) {
    for (bool ortho : {true, false}) {
        SCOPED_TRACE(ortho ? "flat" : "tilted");
        RenderWorld w;
        Camera* cam = ortho ? w.camera(true) : w.camera(false, {0, -6, -8}, {-35, 10, 0});
        auto* o = w.scene().createObject("Effect");
        auto* ps = o->addComponent<ParticleSystem>();
        // With no steady emission, no speed and a 10 second life, the two emitted particles are
        // the whole system and stay where they were put.
        ps->rateOverTime = 0;
        ps->startSpeed = 0;
        ps->startLifetime = 10;
        ps->startSize = 0.6f;
        ps->startColors = {Color::rgb(0xff0000)};
        ps->emitAt({1, 1, 0}, 1);
        ps->emitAt({-1, 1, 0}, 1);
        w.engine.frame();
        ASSERT_EQ(ps->particleCount(), 2);
        auto frame = ScreenCapture::captureFrame();
        EXPECT_EQ(RenderWorld::at(frame, cam->worldToScreenPoint({1, 1, 0})), cwtest::kRed);
        EXPECT_EQ(RenderWorld::at(frame, cam->worldToScreenPoint({-1, 1, 0})), cwtest::kRed);
        // At size 0.6 a particle reaches 0.3 from its centre, so the point midway between the two,
        // 1 unit from each, is background.
        EXPECT_EQ(RenderWorld::at(frame, cam->worldToScreenPoint({0, 1, 0})), cwtest::kBlack);
        // The curve is changed with the particles already alive, so the drawn size must follow it
        // at the moment of drawing.
        ps->sizeOverLifetime.keys = {{0, 0.0f}, {1, 0.0f}};
        frame = ScreenCapture::captureFrame();
        EXPECT_EQ(RenderWorld::at(frame, cam->worldToScreenPoint({1, 1, 0})), cwtest::kBlack) << "size 0 draws nothing";
    }
}

TEST(WorldDrawing, RenderersStayListedInTheOrderTheyWereEnabled) {
    cwtest::HeadlessEngine h;
    Scene& s = h.scene();
    auto make = [&](const char* name) {
        return s.createObject(name)->addComponent<SpriteRenderer>(Picture::solid(cwtest::kRed));
    };
    auto names = [] {
        std::string out;
        for (Renderer* r : Renderer::all())
            if (r->gameObject()->name.size() == 1) out += r->gameObject()->name;
        return out;
    };
    SpriteRenderer* a = make("a");
    SpriteRenderer* b = make("b");
    make("c");
    EXPECT_EQ(names(), "abc");
    // One is switched off through its component and the other through its object; both ways take
    // the renderer off the list.
    b->setEnabled(false);
    a->gameObject()->setActive(false);
    EXPECT_EQ(names(), "c");
    a->gameObject()->setActive(true);
    b->setEnabled(true);
    // Coming back means joining at the end: a returns first and b second, behind c, which never
    // left.
    EXPECT_EQ(names(), "cab");
    SceneObject* copy = s.instantiate(*a->gameObject());
    copy->name = "d";
    destroy(b->gameObject());
    // The frame lets the destruction of b take effect before the list is read; c and a keep their
    // places, and the copy stands last.
    h.engine.frame();
    EXPECT_EQ(names(), "cad") << "a copy is listed on its own";
}

// A sprite that grows every frame and a shower of particles of changing sizes draw from a few size
// steps instead of a rasterisation per frame; once the sprite holds still it is drawn at its exact
// size again, as a fresh run draws it.
TEST(WorldDrawing, ChangingSizesDrawFromSizeStepsAndAStillSizeIsExactAgain) {
    RenderWorld w(320, 240);
    Camera* cam = w.camera(true);
    // At 240 / 8 = 30 pixels per unit the 2-unit sprite grows from 30 to about 101 pixels during
    // the loop.
    cam->orthographicSize = 4;
    const Picture box = Picture::load("Sprites/Box");
    auto* o = w.scene().createObject("Box");
    o->addComponent<SpriteRenderer>(box, Vec2(2, 2));
    auto* ps = w.scene().createObject("Sparks")->addComponent<ParticleSystem>();
    ps->pictures = {Picture::load("Sprites/Spark")};
    ps->rateOverTime = 200;
    ps->startLifetime = 1;
    ps->startSize = 0.8f;
    ps->sizeOverLifetime.keys = {{0, 0.2f}, {1, 1.0f}};
    // Frames have to be drawn here, since the test counts rasterisations made by drawing.
    w.engine.setRenderEnabled(true);
    w.engine.frame();
    // Taken after the first drawn frame, so that the rasterisations it needed are left out of the
    // count.
    const long before = render::vectorRasterisations();
    for (int i = 0; i < 120; ++i) {
        const float k = 0.5f + 0.01f * i;
        o->localScale = {k, k, 1};
        w.engine.frame();
    }
    // The steps from a quarter to a whole picture, and a few exact sizes before the size was seen to move.
    EXPECT_LE(render::vectorRasterisations() - before, 12) << "not one rasterisation a frame";
    // Makes sure the particles took part; without them the low count would say nothing about their
    // changing sizes.
    EXPECT_GT(ps->particleCount(), 50);
    // The particles would differ between the two captures compared below, so they are switched off
    // first.
    ps->setEnabled(false);
    // The sprite's scale no longer changes, and these frames give the renderer time to see it as
    // still and go back to the exact size.
    for (int i = 0; i < 40; ++i) w.engine.frame();
    const auto kept = ScreenCapture::captureFrame();
    // Clearing the cache and loading again makes the second capture rasterise afresh, with nothing
    // left over from the growing phase to reuse.
    Picture::clearCache();
    o->getComponent<SpriteRenderer>()->picture = Picture::load("Sprites/Box");
    const auto fresh = ScreenCapture::captureFrame();
    EXPECT_TRUE(kept.rgba == fresh.rgba) << "the still sprite is drawn at its exact size";
}
