// The advert controller against the local advertising service: start-up, the full-screen cycle,
// failures, the reward, and the rule that every handler runs on the main thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "AdTestSupport.h"
#include "play/LevelControl.h"

using namespace cw;
using namespace cw::ads;
using cwtest::AdEngine;
using Level = log::Level;

namespace {

// Whether `expected` appear in `lines` in this order (other lines may stand between them).
bool inOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
    // Expected entries are matched as prefixes, so a line may go on with details such as an error
    // text.
    auto it = lines.begin();
    for (const auto& e : expected) {
        it = std::find_if(it, lines.end(), [&](const std::string& l) { return l.starts_with(e); });
        if (it == lines.end()) return false;
        // Steps past the match, so one line cannot serve two entries: expecting the same prefix
        // twice needs two such lines.
        ++it;
    }
    return true;
}

// True only with a controller, an advert in its field and that advert still showable. The checks
// run in this order, so it may be called before a controller or an advert exists.
bool rewardedButtonOffered() {
    auto* c = AdControl::control.get();
    return c && c->rewardedAd && c->rewardedAd->canShowAd();
}

}  // namespace

TEST(AdControl, CreationStartsTheServiceRequestsBothAdvertsAndTheBanner) {
    AdEngine ads;
    AdControl* c = ads.createControl();
    EXPECT_EQ(AdControl::control.get(), c);
    EXPECT_EQ(c->object().scene(), &ads.h.engine.persistentScene());
    EXPECT_TRUE(c->bannerView);
    // The requests are out but their answers wait for answerAll(), so both fields are still empty,
    // while the banner view exists at once.
    EXPECT_FALSE(c->interstitialAd);
    EXPECT_FALSE(c->rewardedAd);
    // Compares the whole log, so an extra, missing or reordered line at start-up fails the test.
    EXPECT_EQ(ads.lines(), (std::vector<std::string>{
                               "plyx inited -------------", "Loading the interstitial ad.",
                               "Loading the rewarded ad.", "Creating banner view", "Loading banner ad."}));
    ads.answerAll();
    ASSERT_TRUE(c->interstitialAd);
    ASSERT_TRUE(c->rewardedAd);
    EXPECT_TRUE(c->interstitialAd->canShowAd());
    EXPECT_EQ(ads.countStartingWith("Interstitial ad loaded with response : {", Level::Info), 1);
    EXPECT_EQ(ads.countStartingWith("Rewarded ad loaded with response : {", Level::Info), 1);
    EXPECT_EQ(ads.h.log.count(Level::Error), 0);
}

TEST(AdControl, SecondControllerDestroysItselfAndLeavesBannerAndAdvertsAlone) {
    // This scene makes a controller every time it loads, so loading it twice brings a second one
    // into being beside the first, which lives in the persistent scene.
    registerScene("AdTestStart", "test",
                  [](Scene& s) { s.createObject("AdControl")->addComponent<AdControl>(); });
    registerScene("AdTestGame", "test", [](Scene& s) { s.createObject("level"); });
    AdEngine ads;
    ads.h.engine.loadScene("AdTestStart");
    ads.answerAll();
    AdControl* first = AdControl::control.get();
    ASSERT_NE(first, nullptr);
    // Kept to check afterwards that the very same objects are still in place, not merely
    // equivalent new ones.
    auto banner = first->bannerView;
    auto interstitial = first->interstitialAd;
    auto rewarded = first->rewardedAd;
    const auto linesBefore = ads.lines().size();

    ads.h.engine.loadScene("AdTestGame");
    ads.h.engine.frame();
    ads.h.engine.loadScene("AdTestStart");
    // Delivers whatever the second controller might have requested, so a stray request would show
    // in the fields or the log.
    ads.answerAll();

    EXPECT_EQ(AdControl::control.get(), first);
    // Searches the active scene, where the second controller was made; the surviving one is in the
    // persistent scene.
    EXPECT_EQ(ads.h.scene().findObjectOfType<AdControl>(), nullptr);
    EXPECT_EQ(first->bannerView, banner);
    EXPECT_EQ(first->interstitialAd, interstitial);
    EXPECT_EQ(first->rewardedAd, rewarded);
    EXPECT_EQ(ads.servicesMade, 1);
    EXPECT_EQ(ads.lines().size(), linesBefore);
}

// One way for a load to fail. With a fill rate of 0 there is no advert to give; with a fill rate
// of 1 and a failure rate of 1 the request itself fails. errorText is the start of the message
// expected for both kinds of advert.
struct LoadFailureCase {
    const char* name;
    double fillRate, loadFailureRate;
    const char* errorText;
};

TEST(AdControl, FailedLoadsLogOneErrorEachLeaveTheFieldsEmptyAndAreNotRetried) {
    const LoadFailureCase cases[] = {
        {"no fill", 0.0, 0.0, "No fill"},
        {"network", 1.0, 1.0, "Network error"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        auto settings = cwtest::quickAdSettings();
        settings.fillRate = k.fillRate;
        settings.loadFailureRate = k.loadFailureRate;
        // A new engine for each case, so log counts start from nothing.
        AdEngine ads(settings);
        AdControl* c = ads.createControl();
        ads.answerAll();
        EXPECT_FALSE(c->interstitialAd);
        EXPECT_FALSE(c->rewardedAd);
        // One error for the interstitial and one for the rewarded advert; the banner adds none.
        EXPECT_EQ(ads.h.log.count(Level::Error), 2);
        // The two messages differ in their first letter, lower case here and upper case for the
        // rewarded advert, and the prefix match depends on it.
        EXPECT_EQ(ads.countStartingWith(
                      std::string("interstitial ad failed to load an ad with error : ") + k.errorText,
                      Level::Error),
                  1);
        EXPECT_EQ(
            ads.countStartingWith(std::string("Rewarded ad failed to load an ad with error : ") + k.errorText,
                                  Level::Error),
            1);

        // Nothing asks again on its own, and a rewarded advert asked for does nothing at all.
        ads.h.engine.runFor(30);
        // Unlike showOvexAd(), which requests a new advert when it has none, this call leaves the
        // log as it was.
        c->showRewardedAd();
        ads.answerAll();
        // The single line is the request made at creation, so a count of 1 means that nothing was
        // requested since.
        EXPECT_EQ(ads.countStartingWith("Loading the rewarded ad.", Level::Info), 1);
        EXPECT_EQ(ads.countStartingWith("Loading the interstitial ad.", Level::Info), 1);
        EXPECT_EQ(ads.h.log.count(Level::Error), 2);
        EXPECT_FALSE(rewardedButtonOffered());
    }
}

TEST(AdControl, InterstitialNotReadyOnLeavingRequestsAnotherAndLogsTheErrorLine) {
    auto settings = cwtest::quickAdSettings();
    settings.fillRate = 0;
    AdEngine ads(settings);
    AdControl* c = ads.createControl();
    ads.answerAll();
    // Drops the start-up lines, so the exact comparison and the index below see only what
    // showOvexAd() writes.
    ads.h.log.clear();

    c->showOvexAd();
    // The caller goes on at once: nothing is on screen and the request is already on its way.
    EXPECT_EQ(ads.service->card(), LocalAdService::CardKind::None);
    EXPECT_EQ(ads.lines(), (std::vector<std::string>{"Loading the interstitial ad.",
                                                     "Interstitial ad is not ready yet."}));
    // Index 1 is the second line: the request is logged first, then the error.
    EXPECT_EQ(ads.h.log.lines()[1].level, Level::Error);

    // The new request is answered; with an advert in stock the next level change finds it ready.
    settings.fillRate = 1;
    ads.service->setSettings(settings);
    // The field is still empty, so this call too only sends a request; the advert arrives with
    // answerAll().
    c->showOvexAd();
    ads.answerAll();
    ASSERT_TRUE(c->interstitialAd);
    EXPECT_TRUE(c->interstitialAd->canShowAd());
}

TEST(AdControl, ShownInterstitialIsReplacedByAFreshRequestWhenItCloses) {
    AdEngine ads;
    AdControl* c = ads.createControl();
    ads.answerAll();
    auto shown = c->interstitialAd;
    ASSERT_TRUE(shown);
    ads.h.log.clear();

    c->showOvexAd();
    EXPECT_EQ(ads.service->card(), LocalAdService::CardKind::Interstitial);
    // An advert is used up as soon as it is shown, even while its card is still open.
    EXPECT_FALSE(shown->canShowAd());
    ads.service->closeCard();
    ads.answerAll();

    // The new request has to come after the close, not at the moment of showing.
    EXPECT_TRUE(
        inOrder(ads.lines(), {"Showing interstitial ad.", "Interstitial Ad full screen content closed.",
                              "Loading the interstitial ad.", "Interstitial ad loaded with response : "}));
    ASSERT_TRUE(c->interstitialAd);
    EXPECT_NE(c->interstitialAd, shown);
    EXPECT_TRUE(c->interstitialAd->canShowAd());
}

// A pointer to the show method lets both kinds of full-screen advert run through the same checks.
struct ShowFailureCase {
    const char* name;
    void (AdControl::*show)();
    const char* errorLine;
    const char* requestLine;
};

TEST(AdControl, AFullScreenAdvertThatFailsToOpenLogsAnErrorAndIsRequestedAgain) {
    const ShowFailureCase cases[] = {
        {"interstitial", &AdControl::showOvexAd,
         "Interstitial ad failed to open full screen content with error : ", "Loading the interstitial ad."},
        {"rewarded", &AdControl::showRewardedAd,
         "Rewarded ad failed to open full screen content with error : ", "Loading the rewarded ad."},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        auto settings = cwtest::quickAdSettings();
        // Loading still succeeds, so both adverts are in stock and only the opening fails.
        settings.showFailureRate = 1;
        AdEngine ads(settings);
        AdControl* c = ads.createControl();
        ads.answerAll();
        // Removes the requests made at creation; a request line found below can then only come
        // from the failed opening.
        ads.h.log.clear();
        (c->*k.show)();
        ads.answerAll();
        EXPECT_EQ(ads.service->card(), LocalAdService::CardKind::None);
        EXPECT_EQ(ads.h.log.count(Level::Error), 1);
        EXPECT_EQ(ads.countStartingWith(k.errorLine, Level::Error), 1);
        EXPECT_TRUE(inOrder(ads.lines(), {k.errorLine, k.requestLine}));
        // The advert that failed to open has been replaced by now, and the other is still there
        // from the start.
        EXPECT_TRUE(c->interstitialAd && c->rewardedAd);
    }
}

TEST(AdControl, RewardedButtonIsOfferedOnlyWhileAnAdvertIsReady) {
    AdEngine ads;
    AdControl* c = ads.createControl();
    EXPECT_FALSE(rewardedButtonOffered());  // requested, not answered yet
    ads.answerAll();
    EXPECT_TRUE(rewardedButtonOffered());
    auto shown = c->rewardedAd;
    c->showRewardedAd();
    EXPECT_FALSE(rewardedButtonOffered());  // used: the next check hides the button
    // Longer than the 1.2 s that suffices for the reward in the next test, so the card is closed
    // after its countdown.
    ads.h.engine.runFor(1.5);
    ads.service->closeCard();
    ads.answerAll();
    EXPECT_TRUE(rewardedButtonOffered());
    // The button is back because of a new advert, not because the used one became showable again.
    EXPECT_NE(c->rewardedAd, shown);
}

TEST(AdControl, AWatchedRewardAddsExactlyOneCoinWhateverTheAmount) {
    AdEngine ads;  // the service reports an amount of 10
    auto* level = ads.h.scene().createObject("LevelControl")->addComponent<LevelControl>();
    level->setEnabled(false);  // only its coin balance takes part
    // Stops here unless this object is the registered control, since the coins are checked on it.
    ASSERT_EQ(LevelControl::control.get(), level);
    level->coins = 4;

    AdControl* c = ads.createControl();
    ads.answerAll();
    c->showRewardedAd();
    ads.h.engine.runFor(1.2);
    ads.answerAll();
    // 4 coins become 5, not 14: the reported amount of 10 reaches the log line below but not the
    // balance.
    EXPECT_EQ(level->coins, 5);
    EXPECT_EQ(ads.countStartingWith("Rewarded ad rewarded the user. Type: diamond, amount: 10.", Level::Info),
              1);

    // Closing the finished card reloads and grants nothing more.
    ads.service->closeCard();
    ads.answerAll();
    EXPECT_EQ(level->coins, 5);
    EXPECT_TRUE(rewardedButtonOffered());
}

TEST(AdControl, ARewardedCardClosedBeforeItsCountdownEndsEarnsNothing) {
    AdEngine ads;
    auto* level = ads.h.scene().createObject("LevelControl")->addComponent<LevelControl>();
    level->setEnabled(false);
    level->coins = 4;
    AdControl* c = ads.createControl();
    ads.answerAll();
    c->showRewardedAd();
    // Well short of the countdown, which has ended by 1.2 s in the test above.
    ads.h.engine.runFor(0.5);
    ads.service->closeCard();
    ads.answerAll();
    // Runs on far past the time when the reward would have been due, so a late one would still be
    // caught.
    ads.h.engine.runFor(2);
    EXPECT_EQ(level->coins, 4);
    EXPECT_EQ(ads.countStartingWith("Rewarded ad rewarded the user.", Level::Info), 0);
    // Closing early forfeits the reward but still brings a request for the next advert.
    EXPECT_TRUE(
        inOrder(ads.lines(), {"Rewarded Ad full screen content closed.", "Loading the rewarded ad."}));
}

TEST(AdControl, EveryHandlerRunsOnTheMainThread) {
    // Log lines with the thread that wrote each. The mutex is needed because the sink may be
    // called from the service's thread as well as from this one.
    struct Seen {
        std::mutex mutex;
        std::vector<std::pair<std::thread::id, std::string>> lines;
    } seen;
    // The sink refers to seen, so it has to be removed before seen goes out of scope.
    const int sink = log::addSink([&](Level, const std::string& text) {
        std::lock_guard lock(seen.mutex);
        seen.lines.emplace_back(std::this_thread::get_id(), text);
    });
    {
        // The service answers from a thread of its own, as in play on the real clock.
        auto settings = cwtest::quickAdSettings();
        AdEngine ads(settings, {}, cw::work::Where::Thread);
        auto* level = ads.h.scene().createObject("LevelControl")->addComponent<LevelControl>();
        level->setEnabled(false);
        AdControl* c = ads.createControl();
        ads.answerAll();
        c->showOvexAd();
        ads.service->closeCard();
        c->showRewardedAd();
        ads.h.engine.runFor(1.2);
        ads.service->closeCard();
        ads.answerAll();
        // From here loads succeed but openings fail, which brings the failure handlers of both
        // full-screen adverts into play.
        settings.showFailureRate = 1;
        ads.service->setSettings(settings);
        c->showOvexAd();
        c->showRewardedAd();
        ads.answerAll();
        // Now loads fail too: the interstitial is requested by way of showOvexAd(), the rewarded
        // advert directly.
        settings.fillRate = 0;
        ads.service->setSettings(settings);
        c->showOvexAd();
        c->LoadRewardedAd();
        ads.answerAll();
    }
    // The engine and its service went with the block above, so lines written during their shutdown
    // were recorded too. With the sink gone, the lines can be read below without the lock.
    log::removeSink(sink);

    const auto main = std::this_thread::get_id();
    // Keeps the thread check from passing on a log without handler lines. The first two loads, two
    // closes, one reward and two reloads already make 7 of the 12 required.
    int handlerLines = 0;
    for (const auto& [thread, text] : seen.lines) {
        EXPECT_EQ(thread, main) << text;
        // Fragments and not prefixes, because interstitial and rewarded lines share them after
        // different beginnings.
        for (const char* handler : {"loaded with response", "failed to load", "full screen content closed",
                                    "failed to open full screen", "rewarded the user"})
            if (text.find(handler) != std::string::npos) ++handlerLines;
    }
    // Loads, closes, a reward, failed opens and failed loads all took place.
    EXPECT_GE(handlerLines, 12);
}

TEST(AdControl, BannerIsAsWideAsTheScreenAtItsBottomAndCanBeReplacedOrDestroyed) {
    EngineConfig config;
    config.device.screenWidth = 1920;
    config.device.screenHeight = 1080;
    AdEngine ads(cwtest::quickAdSettings(), config);
    AdControl* c = ads.createControl();
    ads.answerAll();
    // visible(), frame() and destroyed() are asked of the local service's own banner class, so the
    // view is cast to it.
    auto* banner = dynamic_cast<LocalBannerView*>(c->bannerView.get());
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->visible());
    const Rect frame = banner->frame();
    EXPECT_EQ(frame.x, 0);
    // The frame's y counts from the bottom of the screen, so 0 puts the banner at the lower edge.
    EXPECT_EQ(frame.y, 0);
    EXPECT_EQ(frame.width, 1920);
    EXPECT_GT(frame.height, 0);
    // Less than a fifth of the screen height, here 216 pixels.
    EXPECT_LT(frame.height, 1080 / 5);
    c->bannerView->hide();
    EXPECT_FALSE(banner->visible());
    c->bannerView->show();
    EXPECT_TRUE(banner->visible());

    ads.h.log.clear();
    // Holds on to the replaced view, so it can still be asked below whether it was destroyed.
    auto old = c->bannerView;
    c->CreateBannerView();
    // Creation is logged before the old banner is destroyed. No loading line follows, so
    // CreateBannerView() by itself does not load an advert.
    EXPECT_EQ(ads.lines(), (std::vector<std::string>{"Creating banner view", "Destroying banner ad."}));
    EXPECT_TRUE(std::dynamic_pointer_cast<LocalBannerView>(old)->destroyed());
    EXPECT_TRUE(c->bannerView && c->bannerView != old);
    EXPECT_EQ(ads.service->banners().size(), 1u);

    ads.h.log.clear();
    c->DestroyAd();
    // The second call finds no banner and does nothing, which is why only one line is expected.
    c->DestroyAd();
    EXPECT_FALSE(c->bannerView);
    EXPECT_EQ(ads.lines(), (std::vector<std::string>{"Destroying banner ad."}));
    EXPECT_TRUE(ads.service->banners().empty());
}

TEST(AdControl, RewardAmountsReadInTheirDefaultTextForm) {
    // The pairs sit on both sides of the switch to exponent form: 0.0001 stays plain while 0.00001
    // becomes 1E-05, and a 15-digit whole number stays plain while 1e15 becomes 1E+15. The
    // exponent has a capital E, a sign and at least two digits.
    const std::pair<double, const char*> cases[] = {
        {10, "10"},      {1, "1"},
        {1.5, "1.5"},    {0.1, "0.1"},
        {-2.5, "-2.5"},  {0.0001, "0.0001"},
        {1e-5, "1E-05"}, {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"}, {2.5e20, "2.5E+20"},
        {0, "0"},        {1.0 / 3.0, "0.3333333333333333"},
    };
    for (auto [amount, text] : cases) EXPECT_EQ(AdControl::amountText(amount), text) << amount;
}
