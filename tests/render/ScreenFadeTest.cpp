// The screen fade: cover timing, the scene change behind it (at once and in the background), the
// cover drawn over everything, and presses refused while it runs.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "input/Input.h"
#include "render/ScreenFade.h"
#include "ui/Widgets.h"

using namespace cw;
using cwtest::RenderWorld;

namespace {

/// Two scenes that fill the screen with their own colour.
void colourScene(Scene& s, Color c) {
    // Each scene brings its own camera, so the background colour alone tells which scene a
    // captured pixel came from.
    auto* o = s.createObject("Main Camera");
    o->localPosition = {0, 0, -10};
    o->addComponent<Camera>()->backgroundColor = c;
}
// Registration runs while this constant is initialised, before the tests start. The && makes the
// flag true only if both scenes registered, which the first test asserts.
const bool kScenesRegistered =
    registerScene("FadeRed", "test", [](Scene& s) { colourScene(s, Color::rgb(0xff0000)); }) &&
    registerScene("FadeBlue", "test", [](Scene& s) { colourScene(s, Color::rgb(0x0000ff)); });

// Captures anew on each call, so the pixel shows the state after the latest frame; a 320 x 240
// screen is read at (160, 120).
std::uint32_t centre() {
    auto f = ScreenCapture::captureFrame();
    return f.at(f.width / 2, f.height / 2);
}

}  // namespace

TEST(ScreenFade, ChangesTheSceneWhileCoveredAtAnyFrameRate) {
    ASSERT_TRUE(kScenesRegistered);
    // The two steps bracket the frame rates: a 0.2 s fade takes about 12 frames at 1/60 s but only
    // 2 at 0.1 s.
    for (bool background : {false, true})
        for (double step : {1.0 / 60.0, 0.1}) {
            SCOPED_TRACE(std::string(background ? "background" : "at once") + " " + std::to_string(step));
            RenderWorld w;
            w.engine.setFixedDelta(step);
            w.engine.loadScene("FadeRed");
            w.engine.frame();
            const double start = w.engine.time();
            auto load = ScreenFade::fadeToScene("FadeBlue", 0.2f, Color::black(), background);
            // Only a background change returns a load to watch; at once, the result is null even
            // though the change has started.
            EXPECT_EQ(load != nullptr, background);
            EXPECT_EQ(ScreenFade::fadeToScene("FadeRed", 0.2f, Color::black(), background), load)
                << "a second change while one runs changes nothing";
            EXPECT_TRUE(ScreenFade::active());
            // -1 stands for "not seen yet"; real times are zero or more.
            double covered = -1, shown = -1, clear = -1;
            // The limit of 100 frames ends the loop if the fade never clears. At 1/60 s that is
            // 1.67 s, well beyond two fades of 0.2 s.
            for (int i = 0; i < 100 && clear < 0; ++i) {
                w.engine.frame();
                const double t = w.engine.time() - start;
                // Recorded before the scene check, so that cover and change may fall in the same
                // frame and still satisfy shown >= covered.
                if (covered < 0 && ScreenFade::alpha() >= 1) covered = t;
                if (w.engine.activeScene().name() == "FadeBlue" && shown < 0) {
                    shown = t;
                    EXPECT_EQ(ScreenFade::alpha(), 1.0f) << "the new scene's first frame is covered";
                    EXPECT_EQ(centre(), cwtest::kBlack);
                }
                if (shown < 0) {
                    EXPECT_EQ(w.engine.activeScene().name(), "FadeRed");
                }
                if (shown >= 0 && !ScreenFade::active()) clear = t;
            }
            // Times are sampled only at frame ends, so each may be late by up to one step; the
            // extra 1e-6 absorbs rounding.
            EXPECT_NEAR(covered, 0.2, step + 1e-6);
            EXPECT_GE(shown, covered);
            EXPECT_LE(shown, covered + step + 1e-6);
            // The new scene's first frame is fully covered and the fade in follows it, hence the
            // added step: with a step of 0.1 about 0.3 s is expected.
            EXPECT_NEAR(clear - shown, 0.2 + step, step + 1e-6);
            EXPECT_EQ(centre(), cwtest::kBlue);
            if (load) {
                EXPECT_TRUE(load->isDone);
            }
            EXPECT_EQ(w.log.count(log::Level::Error), 0);
        }
}

TEST(ScreenFade, CoverIsDrawnOverTheUIAndTakesNoPresses) {
    RenderWorld w;
    w.camera(true)->backgroundColor = Color::white();
    auto* canvas = w.scene().createObject("Canvas");
    canvas->addComponent<Canvas>();
    auto* b = w.scene().createObject("Button", canvas);
    // The button fills the canvas, so the middle of the screen is sure to hit it.
    b->addComponent<RectTransform>()->stretch();
    b->addComponent<UIImage>();
    int clicks = 0;
    b->addComponent<UIButton>()->onClick.addListener([&] { ++clicks; });
    w.engine.frame();

    ScreenFade::fadeOut(0.1f, Color::rgb(0x00ff00));
    // Runs twice the fade's length: the cover stays up after fadeOut has finished, until fadeIn is
    // called.
    w.engine.runFor(0.2);
    EXPECT_EQ(centre(), cwtest::kGreen);
    const Vec2 mid(160, 120);
    Input::injectMouseButton(0, true, mid);
    w.engine.frame();
    Input::injectMouseButton(0, false, mid);
    w.engine.frame();
    EXPECT_EQ(clicks, 0);

    ScreenFade::fadeIn(0.1f);
    w.engine.runFor(0.2);
    EXPECT_FALSE(ScreenFade::active());
    // The same click at the same point now counts, which shows that the cover stopped the earlier
    // one and not a badly placed button.
    Input::injectMouseButton(0, true, mid);
    w.engine.frame();
    Input::injectMouseButton(0, false, mid);
    w.engine.frame();
    EXPECT_EQ(clicks, 1);
}

TEST(ScreenFade, UnknownSceneIsLoggedAndLeavesTheScreenClear) {
    RenderWorld w;
    w.camera(true);
    // Null alone doesn't tell failure, as a change made at once returns null too; the logged error
    // does.
    EXPECT_EQ(ScreenFade::fadeToScene("NoSuchScene"), nullptr);
    EXPECT_EQ(w.log.count(log::Level::Error), 1);
    w.engine.runFor(0.5);
    EXPECT_FALSE(ScreenFade::active());
    EXPECT_FALSE(ScreenFade::changingScene());
}
