// The start pages under an advert card: no key reaches them (Escape keeps the page, Enter starts
// nothing, the arrows move no ring) until the card is closed.
#include <gtest/gtest.h>

#include "Engine.h"
#include "TestSupport.h"
#include "ads/AdControl.h"
#include "ads/LocalAdPresenter.h"
#include "ads/LocalAdService.h"
#include "frontend/StartControl.h"
#include "input/Input.h"
#include "play/LevelControl.h"

using namespace cw;

// Opens the level page, puts a local advert card over it and presses keys that would normally move
// the ring, start a level or go back. The page must not change until the card is closed through
// the service, after which Escape leads to the pack page.
TEST(StartPagesUnderAnAdvert, NoKeyReachesThePageUntilTheCardIsClosed) {
    ads::LocalAdService* service = nullptr;
    AdControl::serviceFactory = [&service] {
        ads::LocalAdSettings settings;
        settings.latencySeconds = 0;
        settings.seed = 3;
        auto s = std::make_unique<ads::LocalAdService>(settings);
        // The raw pointer is taken before ownership moves to the caller; the test needs it later
        // to close the card.
        service = s.get();
        return std::unique_ptr<ads::AdService>(std::move(s));
    };
    cwtest::HeadlessEngine h;
    h.engine.loadScene("Start");
    h.engine.frame();
    StartControl* start = StartControl::control.get();
    ASSERT_NE(start, nullptr);
    start->GoToSelectLevel(1);
    h.engine.runFor(0.3);
    ASSERT_TRUE(start->SelectLevelUI->activeInHierarchy());
    // The interstitial has to be loaded before it can be shown.
    ASSERT_TRUE(h.engine.runUntil(
        [&] { return service && AdControl::control && AdControl::control->interstitialAd; }, 600));
    AdControl::control->showOvexAd();
    ASSERT_TRUE(h.engine.runUntil([&] { return ads::LocalAdPresenter::cardShowing(); }, 60));

    for (Key k : {Key::Right, Key::Enter, Key::Enter, Key::Escape, Key::Right, Key::Enter, Key::Escape}) {
        Input::injectKeyPress(k);
        h.engine.runFor(0.05);
    }
    h.engine.runFor(0.5);
    EXPECT_TRUE(start->SelectLevelUI->activeInHierarchy()) << "a key left the level page under the card";
    EXPECT_FALSE(start->StatusBar->activeSelf()) << "Enter started a level under the card";
    EXPECT_FALSE(LevelControl::control);

    service->closeCard();
    // One frame lets the closing take effect before the next key arrives.
    h.engine.frame();
    Input::injectKeyPress(Key::Escape);
    h.engine.runFor(0.05);
    EXPECT_TRUE(start->SelectPackUI->activeInHierarchy()) << "Escape works again once the card is closed";
    // The factory is static and captures a local variable by reference, so it must not outlive
    // this test.
    AdControl::serviceFactory = nullptr;
}
