// The best a level was solved in is kept beside the record and shown: on the level screen, on the
// completed panel and on the level page's tile; a worse replay stores its own count and stars in the
// record, as always, and hides nothing of the best.
#include <gtest/gtest.h>

#include "Device.h"
#include "PlayFixture.h"
#include "frontend/SettingsPopup.h"
#include "frontend/StartControl.h"
#include "play/UI_Level.h"
#include "puzzle/LevelStatistics.h"
#include "ui/Widgets.h"

namespace {

using playtest::PlayScene;
using playtest::textOf;

TEST(BestShown, AWorseReplayKeepsTheBestOnTheScreenThePanelAndTheTile) {
    cw::Device::setLanguageOverride("en");
    cw::Device::setTodayOverride("2027-01-03");
    PlayScene s({{1, {"#######", "#@ $ .#", "#######"}}});
    s.start(1);
    s.lc().OriginalLevelBestMove2[0] = 3;
    EXPECT_EQ(textOf("BestCount", "Text"), "-") << "never solved";
    EXPECT_EQ(textOf("BestCount", "Caption"), "Best");
    EXPECT_EQ(textOf("StarTarget", "Caption"), "For 3 stars");

    s.play("rrr");  // 3 moves, 2 pushes: three stars
    ASSERT_TRUE(s.engine().runUntil([] { return cw::find("Msg_LevelCompleted") != nullptr; }, 600));
    EXPECT_EQ(textOf("BestRecord"), "Best: 3 moves, 2 pushes");
    EXPECT_EQ(textOf("NextStar"), "") << "three stars: no next star";

    // A worse replay: the record takes it, the best stays.
    s.duringFrame([] {
        UI_Level::control->Msg_LevelCompleted->Close();
        LevelControl::control->RestartLevel();
    });
    s.play("rlrrr");
    ASSERT_TRUE(s.engine().runUntil([] { return cw::find("Msg_LevelCompleted") != nullptr; }, 600));
    EXPECT_EQ(s.lc().levelBestSteps2[0], 5);
    EXPECT_EQ(s.lc().levelStars2[0], 0);
    EXPECT_EQ(textOf("BestRecord"), "Best: 3 moves, 2 pushes");
    EXPECT_EQ(textOf("NextStar"), "Next star: 4 moves or fewer");
    EXPECT_EQ(textOf("BestCount", "Text"), "3 · 2");
    const auto best = Settings::statistics().best("1");
    ASSERT_TRUE(best);
    EXPECT_EQ(*best, (cw::puzzle::LevelBest{3, 2, "2027-01-03"}));

    // The level page: the tile shows the best beside the latest stars.
    s.duringFrame([] { LevelControl::control->menu(); });
    ASSERT_TRUE(s.engine().runUntil([] { return StartControl::control && cw::find("Level (1)"); }, 600));
    s.engine().runFor(1.0);
    EXPECT_EQ(textOf("Level (1)", "Best"), "Best 3");
    EXPECT_EQ(textOf("Level (2)", "Best"), "");
    cw::Device::setTodayOverride("");
    cw::Device::clearOverrides();
}

}  // namespace
