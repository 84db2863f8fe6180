// The play scene with the advert controller: the rewarded-video button, the reward and its message,
// and leaving the level while no interstitial advert is ready.
#include "DisplayFixture.h"
#include "puzzle/ProgressRecord.h"

using namespace cw;
using displaytest::display;
using displaytest::isOpen;
using displaytest::shown;
using displaytest::WithAdverts;
using playtest::PlayScene;

namespace {
// One push to the right would solve it, but no test here makes a move, so the level stays open
// while the adverts come and go.
const playtest::FixtureLevel kLevel{1, {"#####", "#@$.#", "#####"}};
}  // namespace

TEST(RewardedVideoButton, StaysHiddenUntilACheckFindsAnAdvertReady) {
    PlayScene s({kLevel});
    WithAdverts ads(s);
    s.start(1);  // the display's first check runs before the service has answered
    EXPECT_FALSE(shown(display().AddButton));
    ads.answerAll();
    // The advert is already loaded at this point, so a button still hidden below is waiting for
    // the next check and not for the service.
    ASSERT_TRUE(AdControl::control->rewardedAd && AdControl::control->rewardedAd->canShowAd());
    s.engine().runFor(9.0);
    EXPECT_FALSE(shown(display().AddButton)) << "the next check is 10 s after the last";
    // 9.0 s and 1.5 s make 10.5 s, just past the second check.
    s.engine().runFor(1.5);
    EXPECT_TRUE(shown(display().AddButton));
}

TEST(RewardedVideoButton, NoAdvertKeepsItHidden) {
    PlayScene s({kLevel});
    auto settings = displaytest::quickAds();
    settings.fillRate = 0;
    WithAdverts ads(s, settings);
    s.start(1);
    ads.answerAll();
    // Long enough for the checks at about 10 s and 20 s, so a repeated load would leave a second
    // failure line in the log.
    s.engine().runFor(21);
    EXPECT_FALSE(shown(display().AddButton));
    int failures = 0;
    for (const auto& l : s.log().lines()) failures += l.text.starts_with("Rewarded ad failed to load");
    EXPECT_EQ(failures, 1) << "a failed rewarded load is not tried again";
}

TEST(RewardedVideo, TheRewardAddsExactlyOneCoinShowsTheMessageAndSaves) {
    PlayScene s({kLevel});
    WithAdverts ads(s);  // the service reports an amount of 10
    s.start(1);
    ads.answerAll();
    s.engine().runFor(10.1);
    ASSERT_TRUE(shown(display().AddButton));
    const int coins = s.lc().coins;

    s.click("AddButton");
    ASSERT_EQ(ads.service().card(), ads::LocalAdService::CardKind::Rewarded);
    ASSERT_TRUE(s.engine().runUntil([&] { return ads.service().rewardGranted(); }, 200));
    ads.answerAll();  // the reward handler runs on the main thread
    // The game adds a single coin whatever amount the service reports; the reported 10 shows up in
    // the log line below.
    EXPECT_EQ(s.lc().coins, coins + 1);
    EXPECT_FALSE(shown(display().AddButton)) << "hidden at once";
    EXPECT_TRUE(isOpen(display().Msg_VideoCompleted));
    // The file is read while the card is still open, so the save cannot depend on the player
    // closing it.
    auto saved = puzzle::readProgressFile(s.dataDir() + "/game.data");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->coins, coins + 1) << "saved at once";
    EXPECT_TRUE(s.log().contains("Rewarded ad rewarded the user. Type: diamond, amount: 10."));

    s.engine().runFor(1.9);
    EXPECT_TRUE(isOpen(display().Msg_VideoCompleted));
    s.engine().runFor(0.2);
    EXPECT_FALSE(isOpen(display().Msg_VideoCompleted)) << "closed after 2 s";
    ads.service().closeCard();
    ads.answerAll();
    // Closing the card after the reward pays nothing more.
    EXPECT_EQ(s.lc().coins, coins + 1);
}

TEST(LeavingTheLevel, WithoutAnInterstitialRequestsOneLogsAndGoesToStartAtOnce) {
    PlayScene s({kLevel});
    auto settings = displaytest::quickAds();
    settings.fillRate = 0;
    WithAdverts ads(s, settings);
    s.start(1);
    ads.answerAll();
    ASSERT_FALSE(AdControl::control->interstitialAd);
    // Drops the lines of the failed load at the start, so that the first entry collected below
    // belongs to the click.
    s.log().clear();

    s.click("ButtonMenu");
    // No advert to wait for: only the short screen fade comes before the start scene.
    ASSERT_TRUE(s.engine().runUntil([&] { return s.engine().activeScene().name() == "Start"; }, 16));
    std::vector<std::string> lines;
    // The search leaves out the first letter to match both "Interstitial" and "interstitial".
    for (const auto& l : s.log().lines())
        if (l.text.find("nterstitial") != std::string::npos) lines.push_back(l.text);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Loading the interstitial ad.");
    EXPECT_EQ(lines[1], "Interstitial ad is not ready yet.");
    int errors = 0;
    // Each matching line adds 1, so the message must come exactly once at error level.
    for (const auto& l : s.log().lines())
        errors += l.level == log::Level::Error && l.text == "Interstitial ad is not ready yet.";
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(Settings::control->IsFromLevel) << "the start scene opens on the level page";
}
