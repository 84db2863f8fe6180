// The sprites render through the game's SVG path, use only what that renderer supports, and the
// catalogue in data/ART.md matches the files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "SvgRaster.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string and no error. Callers notice through their
// own checks: an unreadable catalogue, for instance, lists no names and so cannot match the sprite
// files.
std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Owns the pixels of one rendered sprite and frees them when it goes out of scope, so copying is
// disabled: two copies would free the same buffer. Check ok before reading pixels. alpha and px do
// no range checks, so x and y must stay inside img.width and img.height.
struct Image {
    SvgImage img{};
    explicit Image(const std::string& name, int w = 0, int h = 0) {
        ok = svgRasterize((fs::path(CW_SPRITES_DIR) / (name + ".svg")).c_str(), w, h, &img) == 0;
    }
    ~Image() { svgFree(&img); }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    unsigned char alpha(int x, int y) const {
        // Rows are stored one after another with four bytes to a pixel, alpha last. In an image 48
        // wide, the pixel at x 2, y 1 has its alpha at (1 x 48 + 2) x 4 + 3 = 203.
        return img.rgba[(static_cast<size_t>(y) * img.width + x) * 4 + 3];
    }
    const unsigned char* px(int x, int y) const {
        return img.rgba + (static_cast<size_t>(y) * img.width + x) * 4;
    }
    bool ok = false;
};

// name -> "W x H" as listed in the catalogue
std::map<std::string, std::string> catalogue() {
    std::map<std::string, std::string> out;
    const std::string text = readFile(CW_ART_LIST);
    const std::regex row(R"(^\| `Sprites/([A-Za-z0-9_]+)` \|[^|]*\| ([0-9.]+ x [0-9.]+) \|)");
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        // A row that names Sprites/Floor and has 48 x 48 in its third column gives Floor the text
        // 48 x 48. Lines of another shape, such as headings, are skipped, and if a name is listed
        // twice the later row wins.
        if (std::regex_search(line, m, row)) out[m[1]] = m[2];
    }
    return out;
}

std::set<std::string> spriteFiles() {
    std::set<std::string> out;
    // Looks at this one folder and not into subfolders. Names lose their extension so that they
    // compare directly with the catalogue's.
    for (const auto& e : fs::directory_iterator(CW_SPRITES_DIR))
        if (e.path().extension() == ".svg") out.insert(e.path().stem().string());
    return out;
}

// Names the game's code and scenes load.
std::vector<std::string> requiredNames() {
    std::vector<std::string> n = {
        "Floor",          "Wall",       "Target",          "Box",       "BoxOnTarget",
        "BoxSide",        "WallSide",   "PadUp",           "PadDown",   "PadLeft",
        "PadRight",       "BtnUndo",    "BtnRestart",      "Btn3D",     "Btn2D",
        "BtnSettings",    "BtnMenu",    "BtnRate",         "BtnVideo",  "BtnNext",
        "BtnClose",       "BtnOk",      "BtnSolveBase",    "Diamond",   "PopupPanel",
        "Panel",          "ToggleOn",   "ToggleOff",       "IconMusic", "IconSound",
        "Star",           "StarEmpty",  "TitleBackground", "TitleLogo", "DonePack1",
        "CheckMark",      "BlankImage", "BtnStart",        "BtnBack",   "LoadingBarBack",
        "LoadingBarFill", "Lock"};
    // Four facings with seven frames each add 28 names, from Worker_Down_Idle to
    // Worker_Right_Push2.
    for (const char* f : {"Down", "Up", "Left", "Right"})
        for (const char* fr : {"Idle", "Walk1", "Walk2", "Walk3", "Walk4", "Push1", "Push2"})
            n.push_back(std::string("Worker_") + f + "_" + fr);
    for (int i = 1; i <= 4; ++i) {
        n.push_back("Worker_Win" + std::to_string(i));
        n.push_back("Confetti" + std::to_string(i));
        // The star pictures count from zero, so this loop adds Stars0 to Stars3 beside Confetti1
        // to Confetti4.
        n.push_back("Stars" + std::to_string(i - 1));
    }
    for (int i = 1; i <= 5; ++i) {
        n.push_back("PackCard" + std::to_string(i));
        n.push_back("UnLockPack" + std::to_string(i));
    }
    return n;
}

TEST(Sprites, CatalogueListsExactlyTheFilesAndEveryRequiredName) {
    const auto listed = catalogue();
    std::set<std::string> names;
    for (const auto& [n, size] : listed) names.insert(n);
    // Comparing whole sets catches both directions: a file without a row and a row without a file.
    EXPECT_EQ(names, spriteFiles());
    for (const std::string& n : requiredNames()) EXPECT_TRUE(names.count(n)) << "missing " << n;
}

TEST(Sprites, UseOnlyWhatNanosvgDraws) {
    const std::regex unsupported(
        R"(<(text|filter|mask|clipPath|style|image|use|pattern|symbol|foreignObject)\b)");
    const std::regex viewBox(R"re(<svg[^>]*viewBox="0 0 ([0-9.]+) ([0-9.]+)")re");
    const auto listed = catalogue();
    for (const std::string& name : spriteFiles()) {
        SCOPED_TRACE(name);
        const std::string svg = readFile(fs::path(CW_SPRITES_DIR) / (name + ".svg"));
        // The pattern matches opening tags, and its word boundary keeps it from firing on a longer
        // element name that merely begins with one of these words.
        EXPECT_FALSE(std::regex_search(svg, unsupported));
        EXPECT_NE(svg.find(" width=\""), std::string::npos);
        EXPECT_NE(svg.find(" height=\""), std::string::npos);
        std::smatch m;
        // Must stop on failure, because the captured groups are read below. The pattern also
        // demands that the view box starts at 0 0.
        ASSERT_TRUE(std::regex_search(svg, m, viewBox));
        if (listed.count(name)) {
            // Compared as text: a view box of 0 0 48 48 matches 48 x 48 but not 48.0 x 48. A file
            // missing from the catalogue is left to the catalogue test.
            EXPECT_EQ(listed.at(name), m[1].str() + " x " + m[2].str());
        }
    }
}

TEST(Sprites, EveryFileRendersAndShowsSomething) {
    for (const std::string& name : spriteFiles()) {
        SCOPED_TRACE(name);
        Image im(name);
        ASSERT_TRUE(im.ok);
        ASSERT_GT(im.img.width, 0);
        size_t covered = 0;
        // Alpha of 8 or less out of 255 is too faint to count as drawn.
        for (int y = 0; y < im.img.height; ++y)
            for (int x = 0; x < im.img.width; ++x) covered += im.alpha(x, y) > 8;
        const double share =
            static_cast<double>(covered) / (static_cast<double>(im.img.width) * im.img.height);
        // BlankImage is meant to be empty, so one visible pixel fails it. Other sprites must cover
        // more than two percent, which is over 200 pixels in a 100 by 100 picture.
        if (name == "BlankImage")
            EXPECT_EQ(covered, 0u);
        else
            EXPECT_GT(share, 0.02);
    }
}

TEST(Sprites, FloorAndWallCoverTheirCellCompletely) {
    for (const char* name : {"Floor", "Wall", "WallSide", "BoxSide"}) {
        Image im(name, 48, 48);
        ASSERT_TRUE(im.ok) << name;
        int holes = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) holes += im.alpha(x, y) < 250;
        // BoxSide may soften its four outer corners a little
        EXPECT_LE(holes, std::string(name) == "BoxSide" ? 16 : 0) << name;
    }
}

TEST(Sprites, BoxOnTargetDiffersInShapeNotOnlyColour) {
    Image box("Box", 48, 48), done("BoxOnTarget", 48, 48);
    ASSERT_TRUE(box.ok && done.ok);
    int differ = 0;
    // Compares outlines only: a pixel differs when it is mostly opaque in one picture and not in
    // the other. A box that was merely recoloured would score 0.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) differ += (box.alpha(x, y) > 128) != (done.alpha(x, y) > 128);
    // 48 x 48 / 20 is 115 in whole numbers, so at least 116 pixels, about five percent of the
    // picture, have to differ.
    EXPECT_GT(differ, 48 * 48 / 20);
}

TEST(Sprites, RightFacingFramesMirrorTheLeftOnes) {
    for (const char* frame : {"Idle", "Walk1", "Walk2", "Walk3", "Walk4", "Push1", "Push2"}) {
        Image l(std::string("Worker_Left_") + frame, 64, 64), r(std::string("Worker_Right_") + frame, 64, 64);
        ASSERT_TRUE(l.ok && r.ok) << frame;
        int off = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const unsigned char* a = l.px(x, y);
                // Column x of the left-facing frame belongs to column 63 - x of the right-facing
                // one, so 0 pairs with 63.
                const unsigned char* b = r.px(63 - x, y);
                // Channels are counted one by one, so a single wrong pixel can add up to four. The
                // limit of 40 is out of 64 x 64 x 4 = 16384 values.
                for (int c = 0; c < 4; ++c) off += std::abs(a[c] - b[c]) > 40;
            }
        EXPECT_LT(off, 40) << frame;  // anti-aliasing may differ at a few edge pixels
    }
}

TEST(Sprites, WorkerFramesOfOneFacingAreDistinctPoses) {
    for (const char* facing : {"Down", "Up", "Left", "Right"}) {
        std::vector<std::vector<unsigned char>> masks;
        for (const char* frame : {"Idle", "Walk1", "Walk3", "Push1"}) {
            Image im(std::string("Worker_") + facing + "_" + frame, 64, 64);
            ASSERT_TRUE(im.ok);
            std::vector<unsigned char> m(64 * 64);
            // Reduced to opaque or not, so a change of colour alone does not make two poses
            // distinct. The mask is a copy because the image frees its pixels at the end of each
            // pass.
            for (int i = 0; i < 64 * 64; ++i) m[i] = im.img.rgba[i * 4 + 3] > 128;
            masks.push_back(m);
        }
        // Compares each pair once, six pairs for the four frames of a facing.
        for (size_t a = 0; a < masks.size(); ++a)
            for (size_t b = a + 1; b < masks.size(); ++b) {
                int d = 0;
                for (int i = 0; i < 64 * 64; ++i) d += masks[a][i] != masks[b][i];
                EXPECT_GT(d, 30) << facing << " frames " << a << " and " << b << " look the same";
            }
    }
}

}  // namespace
