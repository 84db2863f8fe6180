// Input applied at frame starts: touch phases from the mouse, keys of the frame.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "input/Input.h"

using namespace cw;

namespace {

// Each step runs inject, then one frame, then the checks, since injected events reach Input's
// state at the start of a frame. The steps share one engine and build on each other, so their
// order matters: "drag" measures its delta from where "hold still" left the touch.
TEST(InputTest, MousePressDragReleaseGivesBeganMovedStationaryEnded) {
    cwtest::HeadlessEngine h;
    struct Step {
        const char* what;
        std::function<void()> inject;
        TouchPhase phase;
        Vec2 position, delta;
    };
    std::vector<Step> steps = {
        {"press",
         [] {
             Input::injectMouseButton(0, true, {10, 20});
         },
         TouchPhase::Began,
         {10, 20},
         {0, 0}},
        {"hold still", [] {}, TouchPhase::Stationary, {10, 20}, {0, 0}},
        {"drag",
         [] {
             // Two moves before the same frame merge into one Moved touch. The delta runs from the
             // last frame's position, (30, 24) - (10, 20) = (20, 4), and not from the point (25,
             // 20) in between.
             Input::injectMouseMove({25, 20});
             Input::injectMouseMove({30, 24});
         },
         TouchPhase::Moved,
         {30, 24},
         {20, 4}},
        {"release",
         [] {
             Input::injectMouseButton(0, false, {30, 24});
         },
         TouchPhase::Ended,
         {30, 24},
         {0, 0}},
    };
    for (auto& s : steps) {
        s.inject();
        h.engine.frame();
        ASSERT_EQ(Input::touchCount(), 1) << s.what;
        Touch t = Input::getTouch(0);
        EXPECT_EQ(t.fingerId, 0) << s.what;
        EXPECT_EQ(t.phase, s.phase) << s.what;
        EXPECT_EQ(t.position, s.position) << s.what;
        EXPECT_EQ(t.deltaPosition, s.delta) << s.what;
    }
    // The loop's last frame applied the release, so the button-up edge can still be read here; the
    // next frame clears it together with the Ended touch.
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    h.engine.frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::getMouseButton(0));
}

TEST(InputTest, PressAndReleaseWithinOneFrameShowOverTwoFrames) {
    cwtest::HeadlessEngine h;
    // Both events wait for the same frame. The release is held back by one frame, so the press is
    // seen as Began first, Ended follows, and the third frame is empty.
    Input::injectMouseButton(0, true, {5, 5});
    Input::injectMouseButton(0, false, {5, 5});
    // One call gives a whole key stroke: down in the first frame, up in the second.
    Input::injectKeyPress(Key::Right);
    h.engine.frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getKeyDown(Key::Right));
    EXPECT_TRUE(Input::getKey(Key::Right));
    EXPECT_FALSE(Input::getKeyDown(Key::Left));
    h.engine.frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(Input::getKeyDown(Key::Right));
    EXPECT_TRUE(Input::getKeyUp(Key::Right));
    EXPECT_FALSE(Input::getKey(Key::Right));
    h.engine.frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::getKeyUp(Key::Right));
}

TEST(InputTest, FingersKeepTheirOrderAndIds) {
    cwtest::HeadlessEngine h;
    // The ids 3 and 5 are not indices: getTouch takes a place in the list, which follows the order
    // in which the fingers came down.
    Input::injectTouch(3, TouchPhase::Began, {1, 1});
    Input::injectTouch(5, TouchPhase::Began, {2, 2});
    h.engine.frame();
    // A cancelled touch is still listed for this frame and dropped at the next, which moves finger
    // 5 from index 1 to index 0.
    Input::injectTouch(3, TouchPhase::Cancelled, {1, 1});
    Input::injectTouch(5, TouchPhase::Moved, {4, 2});
    h.engine.frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).fingerId, 3);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Cancelled);
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::getTouch(1).deltaPosition, Vec2(2, 0));
    h.engine.frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 5);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
}

}  // namespace
