// The title page reaches each of the app's three games in at most two presses, by mouse, by touch and
// by keyboard, on a wide, an upright and a square screen.
#include <gtest/gtest.h>

#include <string>

#include "Engine.h"
#include "TestSupport.h"
#include "frontend/StartControl.h"
#include "input/Input.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

using namespace cw;

namespace {

// An engine of a given screen size that has already opened the title page. The extra frames let
// the page settle before positions are read.
struct Title : cwtest::HeadlessEngine {
    Title(int w, int h) : HeadlessEngine(cwtest::screenConfig(w, h)) {
        engine.loadScene("Start");
        frames(3);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }
    // Gives (-1, -1) when there is no object of that name, so a caller can tell a missing button
    // by a negative x.
    Vec2 centre(const std::string& name) {
        SceneObject* o = find(name);
        if (!o) return {-1, -1};
        const Rect r = o->getComponent<RectTransform>()->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Press and release need a frame each to be seen as a click; the further frames give a scene
    // change time to happen.
    void click(Vec2 at) {
        Input::injectMouseButton(0, true, at);
        frames(1);
        Input::injectMouseButton(0, false, at);
        frames(3);
    }
    // Both events carry the same finger number, which makes them one touch.
    void tap(Vec2 at) {
        Input::injectTouch(3, TouchPhase::Began, at);
        frames(1);
        Input::injectTouch(3, TouchPhase::Ended, at);
        frames(3);
    }
    void key(Key k) {
        Input::injectKeyDown(k);
        frames(1);
        Input::injectKeyUp(k);
        frames(1);
    }
    std::string scene() { return engine.activeScene().name(); }
    // Each link is tested before it is used, so this is simply false in a scene without a
    // StartControl.
    bool packPageShown() {
        StartControl* s = StartControl::control.get();
        return s && s->SelectPackUI && s->SelectPackUI->activeSelf();
    }
};

struct Shape {
    int w, h;
};
// Wide, upright and square, since the buttons may lie elsewhere on each.
const Shape kShapes[] = {{1280, 720}, {720, 1280}, {900, 900}};

}  // namespace

TEST(ThreeGames, OnePressOfTheMouseOrAFingerOpensEach) {
    for (const Shape& shape : kShapes)
        for (bool touch : {false, true})
            for (const auto& [button, scene] : {std::pair<const char*, const char*>{"LinesButton", "LineMode"},
                                                {"SlideButton", "SlidingMode"}}) {
                SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h) + " " + button +
                             (touch ? " by touch" : " by mouse"));
                // The press leaves the title page, so each of the twelve combinations starts with
                // a new engine.
                Title t(shape.w, shape.h);
                const Vec2 at = t.centre(button);
                // Stops here if the button was not found, before (-1, -1) is pressed. The next two
                // checks then want the centre within the width of the screen.
                ASSERT_GE(at.x, 0);
                EXPECT_GT(at.x, 0);
                EXPECT_LT(at.x, shape.w);
                touch ? t.tap(at) : t.click(at);
                EXPECT_EQ(t.scene(), scene);
            }
}

// The focus starts on the box puzzle, with the line game to its left and the sliding game to its
// right. Each block has its own engine, so no focus carries over from the block before.
TEST(ThreeGames, TheKeysReachEachInTwoPresses) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
        {
            Title t(shape.w, shape.h);
            t.key(Key::Enter);
            EXPECT_TRUE(t.packPageShown()) << "Enter alone opens the box puzzle's packs";
        }
        {
            Title t(shape.w, shape.h);
            t.key(Key::Left);
            t.key(Key::Enter);
            EXPECT_EQ(t.scene(), "LineMode");
        }
        {
            Title t(shape.w, shape.h);
            t.key(Key::Right);
            t.key(Key::Enter);
            EXPECT_EQ(t.scene(), "SlidingMode");
        }
    }
}

TEST(ThreeGames, TheLineModeGoesBackToTheTitlePage) {
    Title t(720, 1280);
    t.click(t.centre("LinesButton"));
    ASSERT_EQ(t.scene(), "LineMode");
    t.key(Key::Escape);
    // Leaves a little time after Escape for the title scene to load.
    t.frames(2);
    EXPECT_EQ(t.scene(), "Start");
}

TEST(ThreeGames, TheTitlePagesBannerStaysBehindInTheOtherGames) {
    for (const char* button : {"LinesButton", "SlideButton"}) {
        SCOPED_TRACE(button);
        Title t(1280, 720);
        // The banner is not expected at once, so the page runs for a while before it is looked
        // for.
        t.frames(90);
        ASSERT_NE(find("Banner"), nullptr) << "the title page shows the banner";
        t.click(t.centre(button));
        t.frames(30);
        // The object must be gone from the scene, not merely hidden.
        EXPECT_EQ(find("Banner"), nullptr);
        t.key(Key::Escape);
        t.frames(90);
        EXPECT_EQ(t.scene(), "Start");
        EXPECT_NE(find("Banner"), nullptr) << "and shows it again on the way back";
    }
}
