// The local advertising service on its own: its answers come due on the game's clock, from its worker
// thread or on the main thread, its rates decide the loads, an advert opens at most once and one card
// shows at a time.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "AdTestSupport.h"

using namespace cw;
using namespace cw::ads;

namespace {

// Holds what load handlers deliver. The mutex is there because a handler may run on the service's
// worker thread. The tests read the fields without it, but only once waitIdle or runUntilAnswered
// has returned.
struct Loaded {
    std::mutex mutex;
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<RewardedAd> rewarded;
    std::vector<std::string> errors;
    std::vector<std::thread::id> threads;
};

// The returned handler keeps a reference to `out`, so `out` has to live until the answer has run.
// Each answer adds one entry to `threads`, which makes its size the number of answers. A failed
// load stores its null advert as well as the error text.
LoadHandler<InterstitialAd> into(Loaded& out) {
    return [&out](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
        std::lock_guard lock(out.mutex);
        out.threads.push_back(std::this_thread::get_id());
        if (error) out.errors.push_back(error->text());
        out.interstitial = std::move(ad);
    };
}
LoadHandler<RewardedAd> intoRewarded(Loaded& out) {
    return [&out](std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
        std::lock_guard lock(out.mutex);
        out.threads.push_back(std::this_thread::get_id());
        if (error) out.errors.push_back(error->text());
        out.rewarded = std::move(ad);
    };
}

}  // namespace

TEST(LocalAdService, AnswersComeDueOnTheGameClockOnTheirThread) {
    // Both modes run the same body, and only the thread expected at the end differs.
    for (auto thread : {cw::work::Where::Thread, cw::work::Where::Inline}) {
        const bool worker = thread == cw::work::Where::Thread;
        SCOPED_TRACE(worker ? "worker thread" : "main thread");
        cwtest::HeadlessEngine h;
        auto settings = cwtest::quickAdSettings();
        settings.latencySeconds = 0.5;
        LocalAdService service(settings, thread);
        Loaded loaded;
        service.loadInterstitial("unit", AdRequest{}, into(loaded));
        // However long the machine takes, the answer waits for half a second of game time.
        h.engine.runFor(0.45);
        // Waiting for the worker first means an answer that was let out too early would already be
        // in `threads` when it is checked.
        service.waitIdle();
        EXPECT_TRUE(loaded.threads.empty());
        EXPECT_EQ(service.pendingAnswers(), 1);
        // 0.45 and 0.1 add up to 0.55 seconds of game time, just past the 0.5 second latency.
        h.engine.runFor(0.1);
        service.waitIdle();
        // This has to be an ASSERT because the advert is dereferenced below.
        ASSERT_TRUE(loaded.interstitial);
        EXPECT_EQ(service.pendingAnswers(), 0);

        std::vector<std::thread::id> eventThreads;
        loaded.interstitial->onAdFullScreenContentClosed = [&] {
            eventThreads.push_back(std::this_thread::get_id());
        };
        loaded.interstitial->show();
        // Closing the card stands in for the player. The frames run afterwards let the closed
        // event arrive, on whichever thread, before eventThreads is read.
        service.closeCard();
        cwtest::runUntilAnswered(h.engine, service);

        ASSERT_EQ(loaded.threads.size(), 1u);
        ASSERT_EQ(eventThreads.size(), 1u);
        // Comparing the inequality with `worker` covers both modes: the ids must differ with a
        // worker thread and must match when answers run inline.
        EXPECT_EQ(loaded.threads[0] != std::this_thread::get_id(), worker);
        EXPECT_EQ(eventThreads[0] != std::this_thread::get_id(), worker);
    }
}

TEST(LocalAdService, FillRateDecidesTheShareOfLoadsThatFindAnAdvert) {
    cwtest::HeadlessEngine h;
    auto settings = cwtest::quickAdSettings();
    settings.fillRate = 0.25;
    LocalAdService service(settings);
    // Atomic, so the counts hold whichever thread the handlers run on.
    std::atomic<int> filled = 0, noFill = 0;
    for (int i = 0; i < 400; ++i)
        service.loadRewarded("unit", AdRequest{},
                             [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
                                 // An advert that came with an error, or a null without one,
                                 // counts on neither side, so the total would fall short of 400.
                                 if (ad && !error) ++filled;
                                 if (!ad && error && error->text().starts_with("No fill")) ++noFill;
                             });
    cwtest::runUntilAnswered(h.engine, service);
    EXPECT_EQ(filled + noFill, 400);
    // A rate of 0.25 over 400 loads expects 100 fills with a standard deviation near 8.7, so 60
    // and 140 lie more than four deviations away. The seed in quickAdSettings is fixed too.
    EXPECT_GT(filled, 60);
    EXPECT_LT(filled, 140);
}

TEST(LocalAdService, MissingUnitIdentifierFailsTheLoad) {
    cwtest::HeadlessEngine h;
    LocalAdService service(cwtest::quickAdSettings());
    Loaded loaded;
    service.loadInterstitial("", AdRequest{}, into(loaded));
    cwtest::runUntilAnswered(h.engine, service);
    // One error and no advert show that the handler ran exactly once, with a failure.
    EXPECT_FALSE(loaded.interstitial);
    ASSERT_EQ(loaded.errors.size(), 1u);
}

TEST(LocalAdService, AnAdvertOpensOnceAndOneCardShowsAtATime) {
    cwtest::HeadlessEngine h;
    LocalAdService service(cwtest::quickAdSettings());
    Loaded a, b;
    service.loadInterstitial("unit", AdRequest{}, into(a));
    service.loadRewarded("unit", AdRequest{}, intoRewarded(b));
    cwtest::runUntilAnswered(h.engine, service);
    ASSERT_TRUE(a.interstitial && b.rewarded);
    std::atomic<int> failedA = 0, failedB = 0, rewards = 0;
    a.interstitial->onAdFullScreenContentFailed = [&](const AdError&) { ++failedA; };
    b.rewarded->onAdFullScreenContentFailed = [&](const AdError&) { ++failedB; };

    a.interstitial->show();
    EXPECT_EQ(service.card(), LocalAdService::CardKind::Interstitial);
    // This refusal also uses the advert up: canShowAd is false afterwards, although its card never
    // appeared.
    b.rewarded->show([&](const Reward&) { ++rewards; });  // another card is up
    cwtest::runUntilAnswered(h.engine, service);
    EXPECT_EQ(failedB, 1);
    EXPECT_FALSE(b.rewarded->canShowAd());
    EXPECT_EQ(service.card(), LocalAdService::CardKind::Interstitial);

    // With the first card gone, the next show can't fail because of a card in the way, so failedA
    // counts the refusal to open the same advert twice.
    service.closeCard();
    a.interstitial->show();  // already shown
    cwtest::runUntilAnswered(h.engine, service);
    EXPECT_EQ(failedA, 1);
    EXPECT_EQ(service.card(), LocalAdService::CardKind::None);
    EXPECT_EQ(rewards, 0);
}

TEST(LocalAdService, RewardedCardCountsDownInGameTimeThenRewardsOnce) {
    cwtest::HeadlessEngine h;
    auto settings = cwtest::quickAdSettings();
    settings.rewardSeconds = 2.0;
    settings.rewardAmount = 3;
    LocalAdService service(settings);
    Loaded loaded;
    service.loadRewarded("unit", AdRequest{}, intoRewarded(loaded));
    cwtest::runUntilAnswered(h.engine, service);
    ASSERT_TRUE(loaded.rewarded);
    std::mutex m;
    std::vector<Reward> rewards;
    loaded.rewarded->show([&](const Reward& r) {
        std::lock_guard lock(m);
        rewards.push_back(r);
    });
    // 1.9 of the 2 seconds leave the countdown running, and 0.2 more carry it past its end. The
    // further 5 seconds would bring out a reward that was given again.
    h.engine.runFor(1.9);
    EXPECT_TRUE(rewards.empty());
    EXPECT_GT(service.countdownLeft(), 0);
    h.engine.runFor(0.2);
    h.engine.runFor(5);
    cwtest::runUntilAnswered(h.engine, service);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].type, "diamond");
    EXPECT_EQ(rewards[0].amount, 3);
    EXPECT_TRUE(service.rewardGranted());
    EXPECT_EQ(service.card(), LocalAdService::CardKind::Rewarded);  // the player still closes it
}

TEST(LocalAdService, SettingsAreReadByNameAndBadValuesAreIgnored) {
    cwtest::HeadlessEngine h;
    const std::map<std::string, std::string> set = {
        {"CRATEWISE_ADS_FILL_RATE", "0.5"},
        {"CRATEWISE_ADS_SHOW_FAILURE_RATE", "lots"},
        {"CRATEWISE_ADS_REWARD_AMOUNT", "10"},
    };
    // A null return means the variable is not set. The pointers handed out point into `set`, which
    // outlives the call.
    auto s = LocalAdSettings::read([&](const char* name) -> const char* {
        auto it = set.find(name);
        return it == set.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(s.fillRate, 0.5);
    EXPECT_EQ(s.showFailureRate, LocalAdSettings{}.showFailureRate);
    EXPECT_EQ(s.rewardAmount, 10);
    EXPECT_EQ(s.latencySeconds, LocalAdSettings{}.latencySeconds);
    // Exactly one warning: "lots" causes it, while the unset variables keep their defaults
    // silently.
    EXPECT_EQ(h.log.count(log::Level::Warning), 1);
    EXPECT_TRUE(h.log.contains("CRATEWISE_ADS_SHOW_FAILURE_RATE"));
}
