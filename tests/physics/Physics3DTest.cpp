// The 3D pointer pick: ray casts against turned, scaled and flat boxes, and a press through the camera
// reaching the nearest 3D collider before any 2D one.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "input/Input.h"
#include "physics/Collider2D.h"
#include "physics/Collider3D.h"
#include "render/Camera.h"

using namespace cw;

namespace {

struct Presses : ComponentOf<Presses> {
    int count = 0;
    void onPointerDown() override { ++count; }
};

struct PickWorld : cwtest::HeadlessEngine {
    PickWorld() : HeadlessEngine(config()) {}
    static EngineConfig config() {
        EngineConfig c;
        c.device.screenWidth = 400;
        c.device.screenHeight = 300;
        return c;
    }
    SceneObject* box(const std::string& name, Vec3 pos, Vec3 euler, Vec3 scale, Vec3 size) {
        auto* o = scene().createObject(name);
        o->localPosition = pos;
        o->localEulerAngles = euler;
        o->localScale = scale;
        o->addComponent<BoxCollider3D>(size);
        o->addComponent<Presses>();
        return o;
    }
    void click(Vec2 screen) {
        Input::injectMouseButton(0, true, screen);
        engine.frame();
        Input::injectMouseButton(0, false, screen);
        engine.frame();
    }
};

TEST(Physics3D, RaysMeetTurnedScaledAndFlatBoxesNearestFirst) {
    PickWorld w;
    // A plane-like tile: 10 x 10 in x-z, no thickness, turned to face -z and scaled to a third.
    SceneObject* flat = w.box("Flat", {0, 0, 5}, {90, -180, 0}, {1.0f / 3, 1, 1.0f / 3}, {10, 0, 10});
    SceneObject* near = w.box("Near", {-1.0f, 0, 2}, {0, 45, 0}, {1, 1, 1}, {1, 1, 1});

    struct Case {
        Vec3 origin, direction;
        std::vector<std::string> hits;
        float firstDistance;
    };
    const Case cases[] = {
        {{0, 0, -10}, {0, 0, 1}, {"Flat"}, 15.0f},        // straight at the tile's centre
        {{1.6f, 1.6f, -10}, {0, 0, 2}, {"Flat"}, 15.0f},  // inside its 3.33-wide face; length 2
        {{1.4f, 0, -10}, {0, 0, 1}, {"Flat"}, 15.0f},     // "Near", turned 45°, reaches only 0.71 across
        {{-1.0f, 0, -10}, {0, 0, 1}, {"Near", "Flat"}, 11.293f},  // nearest first: Near's corner at z = 1.293
        {{-1.0f, 0, 2}, {0, 0, 1}, {"Near", "Flat"}, 0.0f},       // the origin inside a box: distance 0
        {{2.0f, 2.0f, -10}, {0, 0, 1}, {}, 0},                    // past the scaled face
        {{0, 0, 8}, {0, 0, 1}, {}, 0},                            // the box lies behind the origin
        {{0, 0, -10}, {0, 0, 0}, {}, 0},                          // no direction
    };
    for (const Case& c : cases) {
        auto hits = Physics3D::raycastAll(Ray{c.origin, c.direction});
        std::vector<std::string> names;
        for (auto& h : hits) names.push_back(h.object->name);
        EXPECT_EQ(names, c.hits) << c.origin.x << "," << c.origin.y << "," << c.origin.z;
        if (!hits.empty()) {
            EXPECT_NEAR(hits.front().distance, c.firstDistance, 1e-3f);
        }
    }
    EXPECT_EQ(Physics3D::raycast(Ray{{-1.0f, 0, -10}, {0, 0, 1}}, 5.0f).collider, nullptr);

    // Switched off or inactive, a collider is not seen.
    near->getComponent<BoxCollider3D>()->setEnabled(false);
    EXPECT_EQ(Physics3D::raycast(Ray{{-1.0f, 0, -10}, {0, 0, 1}}).object, flat);
    flat->setActive(false);
    EXPECT_FALSE(Physics3D::raycast(Ray{{-1.0f, 0, -10}, {0, 0, 1}}));
}

TEST(Physics3D, PressesGoThroughThePerspectiveCameraToTheNearest3DCollider) {
    PickWorld w;
    auto* camObject = w.scene().createObject("Main Camera");
    camObject->localPosition = {0, -3, -20};
    camObject->localEulerAngles = {-10, 0, 0};
    auto* cam = camObject->addComponent<Camera>();
    cam->orthographic = false;

    SceneObject* back = w.box("Back", {2, 1, 4}, {0, 30, 0}, {1, 1, 1}, {2, 2, 2});
    SceneObject* front = w.box("Front", {2, 1, 0}, {0, 0, 0}, {1, 1, 1}, {2, 2, 2});
    // A 2D collider under the same point loses to the 3D one, and takes presses elsewhere.
    auto* flat = w.scene().createObject("Flat2D");
    flat->addComponent<BoxCollider2D>(Vec2(40, 40));
    auto* flatPresses = flat->addComponent<Presses>();

    const Vec3 p = cam->worldToScreenPoint(front->position());
    w.click({p.x, p.y});
    EXPECT_EQ(front->getComponent<Presses>()->count, 1);
    EXPECT_EQ(back->getComponent<Presses>()->count, 0);
    EXPECT_EQ(flatPresses->count, 0);

    front->setActive(false);
    w.click({p.x, p.y});
    EXPECT_EQ(back->getComponent<Presses>()->count, 1);

    const Vec3 away = cam->worldToScreenPoint(Vec3(-8, -6, 0));
    w.click({away.x, away.y});
    EXPECT_EQ(flatPresses->count, 1);
    EXPECT_EQ(back->getComponent<Presses>()->count, 1);
}

}  // namespace
