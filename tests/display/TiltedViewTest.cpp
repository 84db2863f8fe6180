// The tilted view: the camera and light it sets, which pictures and models each view draws, the whole
// level in view clear of the side columns, and the way back to the flat view.
#include <cmath>

#include "DisplayFixture.h"
#include "render/Camera.h"

using namespace cw;
using playtest::PlayScene;

namespace {

using displaytest::room;

// Level 1 gets the asked size in cells, while level 2 stays 6 x 5, so going on to it forces a new
// fit. Device screen and window get the same size, so that pixel limits worked out from screenW
// and screenH hold for what the camera reports.
PlayScene sceneAt(int width, int height, int screenW, int screenH) {
    EngineConfig config;
    config.device.screenWidth = screenW;
    config.device.screenHeight = screenH;
    config.windowWidth = screenW;
    config.windowHeight = screenH;
    return PlayScene({{1, room(width, height)}, {2, room(6, 5)}}, 1.0 / 60.0, config);
}

// Looks below the object as well, because a wall or box keeps its sprite on itself and its mesh on
// a child. Callers dereference the result at once, so ask only for a renderer the object has.
template <class R>
R* renderer(SceneObject* o) {
    return o->getComponentInChildren<R>(true);
}

}  // namespace

TEST(TiltedView, TurnsCameraAndLightAndDrawsModelsInsteadOfFlatPictures) {
    PlayScene s = sceneAt(8, 6, 1920, 1080);
    s.start(1);
    s.engine().frame();
    Camera* camera = Camera::main();
    ASSERT_TRUE(camera->orthographic);
    // Called on the controller directly with no frame run afterwards, so the checks below see what
    // the call itself sets.
    s.lc().SwitchTo3D();
    EXPECT_FALSE(camera->orthographic);
    EXPECT_EQ(camera->gameObject()->position(), s.lc().camPosition);
    const Vec3 turned = camera->gameObject()->eulerAngles();
    EXPECT_NEAR(turned.x, LevelControl::tiltedCameraTurn().x, 1e-3);
    EXPECT_NEAR(turned.y, 0, 1e-3);
    EXPECT_NEAR(turned.z, 0, 1e-3);
    Light* light = s.lc().lit.get();
    ASSERT_NE(light, nullptr);
    const Vec3 lightTurn = light->gameObject()->eulerAngles();
    EXPECT_NEAR(lightTurn.x, 50, 1e-3);
    // 330 is a turn of -30 degrees, read back in the range from 0 to 360.
    EXPECT_NEAR(lightTurn.y, 330, 1e-3);
    EXPECT_FLOAT_EQ(light->intensity, 1);

    // Wall and box carry both looks at once, and the camera's projection picks between them.
    // Changing the view therefore needs no objects made or switched on.
    for (const char* name : {"Level1_WallObject0", "Level1_BoxObject0"}) {
        SceneObject* o = s.object(name);
        EXPECT_EQ(o->getComponent<SpriteRenderer>()->visibleIn, ProjectionFilter::OrthographicOnly) << name;
        EXPECT_EQ(renderer<MeshRenderer>(o)->visibleIn, ProjectionFilter::PerspectiveOnly) << name;
    }
    EXPECT_EQ(s.worker().gameObject()->getComponent<SpriteRenderer>()->visibleIn,
              ProjectionFilter::OrthographicOnly);
    EXPECT_EQ(renderer<MeshRenderer>(s.worker().gameObject())->visibleIn, ProjectionFilter::PerspectiveOnly);
    // The ground has one sprite for both views, so it must not be limited to a projection.
    EXPECT_EQ(s.object("Level1_BGbject0")->getComponent<SpriteRenderer>()->visibleIn, ProjectionFilter::Any);

    // A box model takes the on-target look on a target, as its picture does, and only that box.
    MeshRenderer* boxModel = renderer<MeshRenderer>(s.object("Level1_BoxObject0"));
    const Picture onTarget = Picture::load("Sprites/BoxOnTarget");
    // A single material with another picture, or an unset one, fails the whole model. The last
    // line refuses an empty list, which would otherwise pass the loop unchecked.
    auto shows = [&](const MeshRenderer* m, const Picture& p) {
        for (auto& mat : m->materials)
            if (!mat || mat->mainTexture != p) return false;
        return !m->materials.empty();
    };
    EXPECT_FALSE(shows(boxModel, onTarget));
    // In the first inner row the worker stands in column 1, the box in column 2 and the target in
    // column 4, so two pushes to the right take the box from 2 over 3 to 4.
    s.play("rr");
    EXPECT_TRUE(shows(boxModel, onTarget));
    EXPECT_EQ(boxModel->color, Color::white());
    for (SceneObject* other : findObjectsWithTag("box")) {
        if (other != s.object("Level1_BoxObject0") && other->activeInHierarchy()) {
            EXPECT_FALSE(shows(renderer<MeshRenderer>(other), onTarget)) << other->name;
        }
    }
}

TEST(TiltedView, ShowsTheWholeLevelStandingClearOfTheSideColumns) {
    const struct {
        int width, height, screenW, screenH;
    } cases[] = {{20, 9, 1440, 1080},
                 {20, 9, 1920, 1080},
                 {15, 13, 1440, 1080},
                 {6, 6, 1920, 1080},
                 {6, 6, 1440, 1080}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " on " +
                     std::to_string(c.screenW) + "x" + std::to_string(c.screenH));
        PlayScene s = sceneAt(c.width, c.height, c.screenW, c.screenH);
        s.start(1);
        s.engine().frame();
        s.lc().SwitchTo3D();
        const Camera& camera = *Camera::main();
        // The side column is 224 pixels on a 1920 wide screen and scales with the width: 1440
        // gives 168, which leaves 1440 - 336 = 1104 pixels for the level.
        const float column = c.screenW * 224.0f / 1920.0f;
        float left = 1e9f, right = -1e9f, highest = -1e9f;
        for (SceneObject* wall : findObjectsWithTag("wall")) {
            SceneObject* model = wall->findChild("Model");
            ASSERT_NE(model, nullptr);
            // A box seen in perspective has its outermost screen points at its corners, so centre
            // plus or minus half the size on the three axes, eight points, is enough to bound it.
            const Vec3 centre = model->position(), half = model->lossyScale() / 2.0f;
            for (float dx : {-1.0f, 1.0f})
                for (float dy : {-1.0f, 1.0f})
                    for (float dz : {-1.0f, 1.0f}) {
                        const Vec3 p = camera.worldToScreenPoint(centre + half * Vec3(dx, dy, dz));
                        // Screen coordinates mean nothing for a point at or behind the camera, so
                        // the test stops here before comparing them.
                        ASSERT_GT(p.z, 0);
                        EXPECT_GT(p.x, column);
                        EXPECT_LT(p.x, c.screenW - column);
                        EXPECT_GT(p.y, 0);
                        EXPECT_LT(p.y, c.screenH);
                        left = std::min(left, p.x);
                        right = std::max(right, p.x);
                        highest = std::max(highest, p.y);
                    }
            // Standing up: the top of the model is higher on the screen than its foot.
            const Vec3 foot = camera.worldToScreenPoint(centre - Vec3(0, 0, half.z));
            const Vec3 top = camera.worldToScreenPoint(centre + Vec3(0, 0, half.z));
            EXPECT_GT(top.y, foot.y);
        }
        // As near as the free part of the screen allows: the level meets its sides or its top.
        const bool meetsSides = right - left > 0.95f * (c.screenW - 2 * column);
        const bool meetsTop = highest > 0.85f * c.screenH;
        // One of the two is enough, since a wide level is stopped by the columns and a tall one by
        // the height. On 1920 x 1080 that means more than 0.95 * 1472 = 1398.4 pixels across, or a
        // top above 918.
        EXPECT_TRUE(meetsSides || meetsTop) << left << ".." << right << ", top " << highest;
    }
}

TEST(TiltedView, EveryFitIsFlatAndThePlayersChoiceOfViewHolds) {
    PlayScene s = sceneAt(8, 6, 1920, 1080);
    s.start(1);
    Camera& camera = *Camera::main();
    // Checks the projection, the turn and the distance together, because a flat projection with a
    // leftover tilt would still show the level wrongly. The camera is bound once above, so the
    // test also relies on one camera object serving both levels.
    const auto flat = [&](const char* what) {
        EXPECT_TRUE(camera.orthographic) << what;
        EXPECT_EQ(camera.gameObject()->eulerAngles(), Vec3(0, 0, 0)) << what;
        EXPECT_EQ(camera.gameObject()->position().z, -10) << what;
    };
    const auto tilted = [&](const char* what) {
        EXPECT_FALSE(camera.orthographic) << what;
        EXPECT_NEAR(camera.gameObject()->eulerAngles().x, LevelControl::tiltedCameraTurn().x, 1e-3) << what;
        EXPECT_EQ(camera.gameObject()->position(), s.lc().camPosition) << what;
    };
    // The button shows the view it offers, not the current one: Btn3D while flat, Btn2D while
    // tilted.
    const auto viewPicture = [&] { return s.object("Button3D")->getComponent<UIImage>()->picture.name(); };

    // The controller's fit itself always comes back flat.
    s.lc().SwitchTo3D();
    // The tilt above came from the controller and not from the button, so it does not count as the
    // player's choice and the restart's fit may drop it.
    s.lc().RestartLevelCheck();
    flat("restart");
    s.engine().frame();
    flat("the player has not chosen the tilted view");

    EXPECT_EQ(viewPicture(), "Sprites/Btn3D");
    s.click("Button3D");
    tilted("view button");
    EXPECT_EQ(viewPicture(), "Sprites/Btn2D");
    // Run inside a frame, so the flat fit and the return to the chosen tilt both happen before the
    // frame ends. Called outside a frame, as above, the flat fit would be seen first.
    s.duringFrame([&] { s.lc().RestartLevelCheck(); });
    tilted("restart in the tilted view");
    s.lc().NextLevel();
    s.waitForBuild();
    tilted("next level in the tilted view");
    // A tilted camera does not use this size, so the value can only show that the flat fit for
    // level 2 ran before the tilt came back.
    EXPECT_EQ(camera.orthographicSize, 6) << "fitted to the 6 x 5 level on the way";

    s.click("Button3D");
    flat("view button back");
    EXPECT_EQ(viewPicture(), "Sprites/Btn3D");
    s.duringFrame([&] { s.lc().RestartLevelCheck(); });
    flat("restart in the flat view");
}
