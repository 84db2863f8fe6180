// The play view: "Game3D" opens tilted, the chosen view holds in every drawn frame (restart, automatic
// playback, resize), and the tilted framing keeps the level in the free field at every screen shape
// with every box and the worker shown on their own cells.
#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "Device.h"
#include "kit/PlayField.h"
#include "play/PlayView.h"
#include "render/Camera.h"
#include "render/Screen.h"
#include "ui/ScreenShape.h"

using namespace cw;
using playtest::PlayScene;

namespace {

using displaytest::room;

struct Size {
    int w, h;
};

PlayScene openGame3D(const std::vector<playtest::FixtureLevel>& levels, Size screen) {
    EngineConfig config;
    config.device.screenWidth = screen.w;
    config.device.screenHeight = screen.h;
    PlayScene s(levels, 1.0 / 60.0, config);
    auto* settings = s.engine().persistentScene().createObject("Settings")->addComponent<Settings>();
    settings->SelectedLevel = 1;
    s.engine().loadScene("Game3D");
    return s;
}

bool tilted() {
    const Camera* c = Camera::main();
    return c && !c->orthographic && std::abs(c->gameObject()->eulerAngles().x - LevelControl::tiltedCameraTurn().x) < 1e-3f;
}

/// Runs `frames` frames and counts those drawn flat.
int flatFrames(PlayScene& s, int frames) {
    int flat = 0;
    for (int i = 0; i < frames; ++i) {
        s.engine().frame();
        if (!tilted()) ++flat;
    }
    return flat;
}

/// The screen outline of every wall model's box, as the tilted camera shows it.
Rect wallsOnScreen() {
    const Camera& camera = *Camera::main();
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (SceneObject* wall : findObjectsWithTag("wall")) {
        SceneObject* model = wall->findChild("Model");
        const Vec3 centre = model->position(), half = model->lossyScale() / 2.0f;
        for (float dx : {-1.0f, 1.0f})
            for (float dy : {-1.0f, 1.0f})
                for (float dz : {-1.0f, 1.0f}) {
                    const Vec3 p = camera.worldToScreenPoint(centre + half * Vec3(dx, dy, dz));
                    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
                }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

/// How far (pixels) a standing model shows from the middle of its cell's column.
float offCell(SceneObject* holder, const char* model, float height) {
    const Camera& camera = *Camera::main();
    const Vec3 cell = camera.worldToScreenPoint(holder->position() + Vec3(0, 0, height / 2));
    const Vec3 shown = camera.worldToScreenPoint(holder->findChild(model)->position());
    return glm::length(Vec2(cell) - Vec2(shown));
}

}  // namespace

TEST(PlayView, Game3DOpensTiltedAndTheChosenViewHoldsInEveryDrawnFrame) {
    PlayScene s = openGame3D({{1, room(8, 6), "RR"}, {2, room(6, 5)}}, {1280, 720});
    s.waitForBuild();
    EXPECT_TRUE(tilted()) << "the first built frame";
    SceneObject* button = s.object("Button3D");
    EXPECT_EQ(button->getComponent<UIImage>()->picture.name(), "Sprites/Btn2D");

    s.lc().RestartLevelCheck();
    EXPECT_EQ(flatFrames(s, 3), 0) << "restart";
    Device::setScreenSize(720, 1280);
    EXPECT_EQ(flatFrames(s, 3), 0) << "resize to portrait";
    s.lc().coins = 10;
    s.duringFrame([&] { s.lc().AutoSolving(); });
    EXPECT_TRUE(s.lc().IsAutoSolving);
    EXPECT_EQ(flatFrames(s, 120), 0) << "automatic playback";
    EXPECT_EQ(s.lc().Completed, 1) << "the playback ran";
    s.lc().NextLevel();
    s.waitForBuild();
    EXPECT_EQ(flatFrames(s, 3), 0) << "next level";

    // The player's flat view holds the same way, and the button offers the other view.
    s.click("Button3D");
    EXPECT_TRUE(Camera::main()->orthographic);
    EXPECT_EQ(button->getComponent<UIImage>()->picture.name(), "Sprites/Btn3D");
    s.lc().RestartLevelCheck();
    Device::setScreenSize(1280, 720);
    s.engine().runFor(0.2);
    EXPECT_TRUE(Camera::main()->orthographic);
    s.click("Button3D");
    EXPECT_TRUE(tilted());
}

TEST(PlayView, TiltedFramingKeepsTheLevelInTheFreeFieldAndEveryObjectOnItsCell) {
    const Size screens[] = {{1280, 720}, {720, 1280}, {1080, 2340}, {2560, 1080}};
    // The largest shipped level's size and the widest one's (by its shape).
    for (Size level : {Size{20, 13}, Size{16, 7}}) {
        PlayScene s = openGame3D({{1, room(level.w, level.h)}}, screens[0]);
        s.waitForBuild();
        for (const Size& screen : screens) {
            // Resized live, from one shape to the next.
            Device::setScreenSize(screen.w, screen.h);
            s.engine().runFor(0.1);
            const std::string where = std::to_string(level.w) + "x" + std::to_string(level.h) + " on " +
                                      std::to_string(screen.w) + "x" + std::to_string(screen.h);
            ASSERT_TRUE(tilted()) << where;
            const Rect field = s.lc().freeField;
            ASSERT_GT(field.width * field.height, 0) << where;
            const Rect walls = wallsOnScreen();
            EXPECT_TRUE(layout::inside(walls, field, 1.0f)) << "level outside the free field, " << where;
            for (const Rect& control : s.lc().controlRects)
                EXPECT_FALSE(layout::overlaps(walls, control)) << "level under a control, " << where;
            // As large as the field allows: it meets the field's sides or its top and bottom.
            EXPECT_TRUE(walls.width > 0.9f * field.width || walls.height > 0.9f * field.height)
                << walls.width << " x " << walls.height << " in " << field.width << " x " << field.height
                << ", " << where;
            // In the middle of the field, not of the screen.
            EXPECT_NEAR(walls.x + walls.width / 2, field.x + field.width / 2, 0.03f * field.width) << where;
            EXPECT_NEAR(walls.y + walls.height / 2, field.y + field.height / 2, 0.03f * field.height) << where;

            for (SceneObject* box : findObjectsWithTag("box"))
                EXPECT_LT(offCell(box, "Model", kit::kBoxModelSize.z), 0.5f) << where;
            EXPECT_LT(offCell(s.worker().gameObject(), "StandingWorker", kit::kWorkerCardSize), 0.5f) << where;
        }
    }
}

TEST(PlayView, TiltedCameraPlaceGoesBesideAControlOverTheField) {
    cwtest::HeadlessEngine h;
    SceneObject* holder = h.scene().createObject("Main Camera");
    auto* camera = holder->addComponent<Camera>();
    camera->orthographic = false;
    camera->fieldOfView = 30;
    holder->setEulerAngles(LevelControl::tiltedCameraTurn());
    const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    const Vec3 lo(-10, -6, 0), hi(10, 6, 1.2f);
    auto shown = [&](const Vec3& place) {
        holder->setPosition(place);
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (int i = 0; i < 8; ++i) {
            const Vec3 p = camera->worldToScreenPoint(
                Vec3((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z));
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        return Rect{x0, y0, x1 - x0, y1 - y0};
    };
    const Rect field{0.1f * sw, 0.3f * sh, 0.8f * sw, 0.6f * sh};
    const Rect open = shown(tiltedCameraPlace(lo, hi, sw, sh, field, {}, 30, LevelControl::tiltedCameraTurn()));
    EXPECT_TRUE(layout::inside(open, field, 0.5f));
    EXPECT_NEAR(open.x + open.width / 2, field.x + field.width / 2, 1.0f);
    EXPECT_NEAR(open.y + open.height / 2, field.y + field.height / 2, 1.0f);

    // A control in the field's lower left corner: the level stays clear of it, inside the field.
    const Rect control{field.x, field.y, 0.2f * sw, 0.35f * sh};
    const Rect beside =
        shown(tiltedCameraPlace(lo, hi, sw, sh, field, {control}, 30, LevelControl::tiltedCameraTurn()));
    EXPECT_TRUE(layout::inside(beside, field, 0.5f));
    EXPECT_FALSE(layout::overlaps(beside, control));
    EXPECT_GT(beside.width, 0.5f * open.width) << "needlessly small";
}

namespace {

// Level 6 of the Entrance pack: the wall under the left target would cover it in the tilted view.
TEST(PlayView, TheTiltedViewSeesThroughAWallStandingInFrontOfATargetAndLaysGroundToTheEdges) {
    const std::vector<std::string> rows = {" ######", "##    #", "#@$ ###", "##  #####",
                                           "#  ..   #", "#  # $  #", "#####   #", "    #####"};
    for (const Size screen : {Size{1280, 720}, Size{720, 1280}}) {
        PlayScene s = openGame3D({{1, rows}}, screen);
        s.waitForBuild();
        s.engine().runFor(0.1);
        ASSERT_TRUE(tilted());
        int seeThrough = 0, solid = 0;
        for (SceneObject* wall : findObjectsWithTag("wall")) {
            const float alpha = wall->findChild("Model")->getComponent<MeshRenderer>()->color.a;
            // Row 5, column 3 stands under the target of row 4, column 3; no other wall has a target above it.
            const bool front = std::lround(wall->position().x) == s.lc().StartPositionX + 6 &&
                               std::lround(wall->position().y) == s.lc().StartPositionZ - 10;
            EXPECT_EQ(alpha < 1, front) << wall->name;
            (alpha < 1 ? seeThrough : solid) += 1;
        }
        EXPECT_EQ(seeThrough, 1);
        EXPECT_GT(solid, 20);
        // Every corner of the screen shows ground: the plane point under it has a tile.
        const Camera* camera = Camera::main();
        for (const Vec2 corner : {Vec2(1, 1), Vec2(screen.w - 1.0f, 1), Vec2(1, screen.h - 1.0f),
                                  Vec2(screen.w - 1.0f, screen.h - 1.0f)}) {
            const auto p = camera->screenToWorldPlane(corner);
            ASSERT_TRUE(p) << "a corner over the horizon";
            bool covered = false;
            for (SceneObject* tile : findObjectsWithTag("bg"))
                covered = covered || (std::fabs(tile->position().x - p->x) <= 1 && std::fabs(tile->position().y - p->y) <= 1);
            EXPECT_TRUE(covered) << "no ground at the corner " << corner.x << ", " << corner.y;
        }
    }
}

}  // namespace
