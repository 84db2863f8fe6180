// The local service on screen: the banner strip along the bottom edge, the cards over the game and
// the close button that a player presses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "AdTestSupport.h"
#include "Device.h"
#include "ads/LocalAdPresenter.h"
#include "input/Input.h"
#include "ui/RectTransform.h"
#include "ui/ScreenShape.h"
#include "ui/Widgets.h"

using namespace cw;
using namespace cw::ads;

namespace {

EngineConfig screen(int w, int h) {
    EngineConfig c;
    c.device.screenWidth = w;
    c.device.screenHeight = h;
    return c;
}

struct Shown {
    SceneObject* root;
    SceneObject* banner;
    SceneObject* card;
};

// Looks the presenter's object up by name at the moment of the call. Without such an object the
// three pointers are null, so a test that may run ahead of the presenter checks root first.
Shown shown() {
    SceneObject* root = find(LocalAdPresenter::kObjectName);
    if (!root) return {nullptr, nullptr, nullptr};
    return {root, root->findChild("Banner"), root->findChild("Card")};
}

// Press and release go in before separate frames, so the widgets see one frame with the button
// down and the next with it up. A point taken from screenRect needs a layout beforehand, which is
// why callers run RectTransform::layoutAll before they pass centre(...).
void click(cwtest::AdEngine& ads, Vec2 at) {
    Input::injectMouseButton(0, true, at);
    ads.h.engine.frame();
    Input::injectMouseButton(0, false, at);
    ads.h.engine.frame();
}

Vec2 centre(const Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

TEST(LocalAdPresenter, BannerSpansTheBottomEdgeOnceFilledAndFollowsHideAndShow) {
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // The answer takes a moment, so the first frame sees the banner before it is filled.
        auto settings = cwtest::quickAdSettings();
        settings.latencySeconds = 0.3;
        cwtest::AdEngine ads(settings, screen(w, h));
        AdControl* c = ads.createControl();
        ads.h.engine.frame();
        auto s = shown();
        // Stops here on null, since the lines below go through root, and shown() leaves banner and
        // card null along with it.
        ASSERT_NE(s.root, nullptr);
        EXPECT_EQ(s.root->scene(), &ads.h.engine.persistentScene());
        EXPECT_FALSE(s.banner->activeSelf());  // not filled yet
        ads.answerAll();
        ASSERT_TRUE(s.banner->activeSelf());
        RectTransform::layoutAll();
        const Rect r = s.banner->getComponent<RectTransform>()->screenRect();
        // The cast to a reference throws std::bad_cast if the controller holds another kind of
        // view, so the test fails instead of reading a wrong frame. Only the height comes from
        // that frame: the width is checked against the screen, and y near 0 is the bottom edge.
        const Rect frame = dynamic_cast<LocalBannerView&>(*c->bannerView).frame();
        EXPECT_NEAR(r.x, 0, 0.5);
        EXPECT_NEAR(r.y, 0, 0.5);
        EXPECT_NEAR(r.width, w, 0.5);
        EXPECT_NEAR(r.height, frame.height, 0.5);
        EXPECT_FALSE(s.card->activeSelf());

        // The strip is checked a frame after hide and again a frame after show, so the presenter
        // may follow the view on its next frame rather than inside the call.
        c->bannerView->hide();
        ads.h.engine.frame();
        EXPECT_FALSE(s.banner->activeSelf());
        c->bannerView->show();
        ads.h.engine.frame();
        EXPECT_TRUE(s.banner->activeSelf());
    }
}

TEST(LocalAdPresenter, RewardedCardCountsDownThenShowsTheRewardAndClosesByItsButton) {
    cwtest::AdEngine ads(cwtest::quickAdSettings(), screen(1280, 720));
    AdControl* c = ads.createControl();
    ads.answerAll();
    c->showRewardedAd();
    // One frame is enough to bring the card up, because answerAll above has already let the
    // rewarded advert load. At most the full second is left by then, and the label still reads a
    // whole 1.
    ads.h.engine.frame();
    auto s = shown();
    ASSERT_TRUE(s.card->activeSelf());
    SceneObject* face = s.card->findChild("Panel")->findChild("Face");
    EXPECT_TRUE(face->findChild("Countdown")->activeSelf());
    EXPECT_EQ(face->findChild("Countdown")->getComponentInChildren<UIText>()->text, "1");
    EXPECT_FALSE(face->findChild("Reward")->activeSelf());

    // 1.1 seconds passes the one-second countdown with a tenth to spare. answerAll then delivers
    // what came due, and the card reads +10 because quickAdSettings sets rewardAmount to 10.
    ads.h.engine.runFor(1.1);
    ads.answerAll();
    EXPECT_FALSE(face->findChild("Countdown")->activeSelf());
    EXPECT_TRUE(face->findChild("Reward")->activeSelf());
    EXPECT_EQ(face->findChild("Reward")->findChild("Amount")->getComponentInChildren<UIText>()->text, "+10");

    // The frames since the card opened changed what it shows, so the layout is redone before the
    // button's rectangle is turned into a click point.
    RectTransform::layoutAll();
    auto* presenter = s.root->getComponent<LocalAdPresenter>();
    click(ads, centre(presenter->closeButton()->object().getComponent<RectTransform>()->screenRect()));
    // Closing raises an event that is delivered like any other answer, so frames must run before
    // the log line can be expected.
    ads.answerAll();
    EXPECT_FALSE(s.card->activeSelf());
    EXPECT_EQ(ads.service->card(), LocalAdService::CardKind::None);
    EXPECT_TRUE(ads.h.log.contains("Rewarded Ad full screen content closed."));
}

TEST(LocalAdPresenter, CardTakesThePointerSoNothingBeneathIsPressed) {
    cwtest::AdEngine ads(cwtest::quickAdSettings(), screen(1280, 720));
    SceneObject* gameCanvas = ads.h.scene().createObject("Canvas");
    gameCanvas->addComponent<Canvas>();
    gameCanvas->addComponent<RectTransform>();
    SceneObject* gameButton = ads.h.scene().createObject("GameButton", gameCanvas);
    // Stretched over its canvas, the game's button lies under whatever point is clicked, so the
    // card is the only thing that can keep a click from it.
    gameButton->addComponent<RectTransform>()->stretch();
    gameButton->addComponent<UIImage>(Picture::solid(0xFFFFFFFF));
    int presses = 0;
    gameButton->addComponent<UIButton>()->onClick.addListener([&] { ++presses; });

    AdControl* c = ads.createControl();
    ads.answerAll();
    // The first click proves that this point does reach the game's button. The same point after
    // the card opens must leave the count at 1, and the card must still be up, so the click has
    // not landed on the close button either.
    click(ads, {200, 360});
    EXPECT_EQ(presses, 1);
    c->showOvexAd();
    ads.h.engine.frame();
    click(ads, {200, 360});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(ads.service->card(), LocalAdService::CardKind::Interstitial);
}

TEST(LocalAdPresenter, CardAndItsCloseButtonStayOnScreenAtEveryShapeAndAfterAResize) {
    // Wide, nearly square, square and tall screens. The list ends with the size it starts with, so
    // the last pass checks the way back from a resize, and the click after the loop happens at
    // 1280 by 720.
    const std::pair<int, int> sizes[] = {{1280, 720}, {1024, 768}, {2560, 1080}, {900, 900},
                                         {720, 1280}, {1080, 2340}, {2200, 800}, {1280, 720}};
    cwtest::AdEngine ads(cwtest::quickAdSettings(), screen(sizes[0].first, sizes[0].second));
    AdControl* c = ads.createControl();
    ads.answerAll();
    c->showOvexAd();
    ads.h.engine.frame();
    auto s = shown();
    ASSERT_TRUE(s.card->activeSelf());
    auto* presenter = s.root->getComponent<LocalAdPresenter>();
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // One card stays open through the whole loop, so this checks that an existing card is laid
        // out again, not that a new one is built to fit. The frame lets the presenter notice the
        // new size before the rectangles are read.
        Device::setScreenSize(w, h);
        ads.h.engine.frame();
        RectTransform::layoutAll();
        const ScreenShape shape = ScreenShape::current();
        const Rect panel = s.card->findChild("Panel")->getComponent<RectTransform>()->screenRect();
        const Rect close = presenter->closeButton()->object().getComponent<RectTransform>()->screenRect();
        EXPECT_TRUE(layout::inside(panel, shape.safeArea(), 1));
        EXPECT_TRUE(layout::inside(close, shape.safeArea(), 1));
        // The smaller side of the button counts, with half a pixel allowed for rounding: against a
        // minimum of 48 pixels, 47.5 still passes.
        EXPECT_GE(std::min(close.width, close.height) + 0.5f, shape.minTouchPixels());
        // Sized against the short side: never a small card lost in a large screen.
        EXPECT_GT(panel.width, 0.6f * shape.shortSide());
    }
    // Its close button still closes it after all that.
    click(ads, centre(presenter->closeButton()->object().getComponent<RectTransform>()->screenRect()));
    ads.answerAll();
    EXPECT_EQ(ads.service->card(), LocalAdService::CardKind::None);
}
