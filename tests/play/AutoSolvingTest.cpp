// Automatic solving: the price by pack, the two popups of the button, the paid playback with its pace,
// its completion without a bonus, and the price coming back when the level is left before a save.
#include "PlayFixture.h"
#include "Scene.h"
#include "frontend/SettingsPopup.h"
#include "play/UI_Level.h"
#include "puzzle/ProgressRecord.h"
#include "ui/Widgets.h"

using namespace cw;
using playtest::FixtureLevel;
using playtest::PlayScene;

namespace {

// Three pushes to the right solve it.
const std::vector<std::string> kThreePushes{"#######", "#@$  .#", "#######"};

// Starts from fresh values and changes only the coins. The level start reads this file, so call it
// before start(). A failed write ends only this helper, because ASSERT_TRUE returns from the
// function it stands in.
void writeCoins(PlayScene& s, int coins) {
    auto v = puzzle::newProgressValues();
    v.coins = coins;
    ASSERT_TRUE(puzzle::saveProgressFile(s.dataDir() + "/game.data", v));
}

// Reads the balance from the file, not from the running level, so a test can tell a price taken in
// memory from one already saved. With no readable record the test fails and the result is -1.
int savedCoins(PlayScene& s) {
    auto v = puzzle::readProgressFile(s.dataDir() + "/game.data");
    EXPECT_TRUE(v.has_value());
    return v ? v->coins : -1;
}

UI_Level& display() {
    return *UI_Level::control;
}

bool open(const Ref<SettingsPopup>& popup) {
    return popup && popup->gameObject()->activeSelf();
}

}  // namespace

TEST(AutoSolvingPrice, FollowsThePackAndLeavesOtherNumbersAlone) {
    cwtest::HeadlessEngine h;
    auto* lc = h.scene().createObject("LevelControl")->addComponent<LevelControl>();
    lc->setEnabled(false);
    // Pairs such as 150 and 151 stand on both sides of a pack's border. The last two rows depend
    // on their place: 0 and 751 belong to no pack, so the 5 left by level 750 has to stay.
    const struct {
        int level, price;
    } cases[] = {{1, 1},   {150, 1}, {151, 2}, {300, 2}, {301, 3}, {450, 3},
                 {451, 4}, {600, 4}, {601, 5}, {750, 5}, {0, 5},   {751, 5}};
    for (const auto& c : cases) {
        lc->currentLevel = c.level;
        lc->CheckAutoSolvingNeedCoins();
        EXPECT_EQ(lc->AutoSolvingNeedCoins, c.price) << "level " << c.level;
        EXPECT_EQ(h.log.lines().back().text, "AutoSolvingNeedCoins: " + std::to_string(c.price));
    }
}

TEST(AutoSolvingButton, OpensTheNoDiamondOrTheConfirmationPopupWithThePrice) {
    // Level 301 costs 3, so 2 coins are one short and 3 are just enough. With the pad locked, even
    // 9 coins open neither popup.
    const struct {
        int coins;
        bool locked;
        bool noDiamond, confirm;
        const char* text;
    } cases[] = {
        {2, false, true, false, "x3"},
        {3, false, false, true, "x3?"},
        {9, true, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + (c.locked ? " coins, pad locked" : " coins"));
        PlayScene s({{301, kThreePushes, "RRR"}});
        writeCoins(s, c.coins);
        s.start(301);
        s.lc().lockControlPad = c.locked;
        s.click("ButtonSolve");
        EXPECT_EQ(open(display().Msg_NoDiamond), c.noDiamond);
        EXPECT_EQ(open(display().Msg_Confirm), c.confirm);
        const std::string shown = c.noDiamond ? display().NoDiamondMessage->text
                                  : c.confirm ? display().ConfirmAutoSolvingMessage->text
                                              : "";
        EXPECT_EQ(shown, c.text);
        // Opening a popup takes no coins and moves nothing; the payment waits for the
        // confirmation.
        EXPECT_EQ(s.lc().coins, c.coins);
        EXPECT_EQ(s.lc().Steps, 0);
    }
}

TEST(AutoSolving, ConfirmedPlaybackCompletesWithoutABonusAndSavesThePaidBalance) {
    PlayScene s({{1, kThreePushes, "RRR"}});
    writeCoins(s, 10);
    s.start(1);
    s.lc().OriginalLevelBestMove2[0] = 3;  // a player's first completion in 3 would earn the bonus
    // This push takes the worker off cell (1, 1), so the position check below can show that the
    // playback restarted the level.
    s.play("r");
    s.click("ButtonSolve");
    ASSERT_TRUE(open(display().Msg_Confirm));
    s.click("ButtonOk");

    EXPECT_FALSE(open(display().Msg_Confirm));
    // The price leaves the balance in memory at once, 10 - 1 = 9, while the file keeps 10 until
    // the completion saves it.
    EXPECT_EQ(s.lc().coins, 9) << "paid";
    EXPECT_EQ(savedCoins(s), 10) << "not saved yet";
    EXPECT_TRUE(s.lc().IsAutoSolving);
    EXPECT_TRUE(s.lc().lockControlPad);
    EXPECT_TRUE(playtest::near(s.workerPosition(), s.cell(1, 1))) << "restarted before playing";

    ASSERT_TRUE(s.engine().runUntil([&] { return !s.worker().RunCompleted; }, 600));
    EXPECT_EQ(s.lc().levelBestSteps2[0], 3);
    EXPECT_EQ(s.lc().levelStars2[0], 3);
    EXPECT_FALSE(s.lc().IsGetBonusDiamond);
    EXPECT_FALSE(s.lc().IsAutoSolving);
    EXPECT_EQ(savedCoins(s), 9);
    s.engine().runFor(3.6);
    EXPECT_EQ(s.lc().coins, 9) << "no bonus coin";
    EXPECT_FALSE(s.lc().lockControlPad) << "the playback unlocks the pad at its end";
}

TEST(AutoSolving, LeavingDuringThePlaybackGivesThePriceBack) {
    PlayScene s({{1, kThreePushes, "RRR"}});
    writeCoins(s, 5);
    s.start(1);
    s.duringFrame([&] { s.lc().AutoSolving(); });
    // The first letter is due at 0.2 s and the second at 0.7 s, so 0.6 s stops inside the
    // playback, with a step made and the level unsolved.
    s.engine().runFor(0.6);
    ASSERT_EQ(s.lc().coins, 4);
    ASSERT_GT(s.lc().Steps, 0);
    s.duringFrame([&] { s.lc().menu(); });
    ASSERT_TRUE(s.engine().runUntil([&] { return s.engine().activeScene().name() == "Start"; }, 16));
    EXPECT_EQ(savedCoins(s), 5);

    s.engine().loadScene("Game");
    s.waitForBuild();
    EXPECT_EQ(s.lc().coins, 5);
}

TEST(AutoSolving, PlaysOneLetterEveryHalfSecondAfterAFifthOfASecond) {
    // 40 letters round a square in an open room: walks in both cases of letter, and a character that
    // takes its turn without a step.
    std::string solution;
    // Each round is four steps and a "*", which uses up its half second without adding to Steps: 8
    // * 4 = 32 steps in 40 turns, ending on the starting cell.
    for (int i = 0; i < 8; ++i) solution += "Ru*Ld";
    ASSERT_EQ(solution.size(), 40u);
    PlayScene s({{1, {"#######", "#     #", "#  @  #", "#     #", "#######"}, solution}});
    writeCoins(s, 10);
    s.start(1);
    const double started = s.engine().time();
    s.lc().AutoSolving();
    ASSERT_TRUE(s.engine().runUntil([&] { return !s.lc().lockControlPad; }, 100000));
    const double took = s.engine().time() - started;
    EXPECT_GE(took, 0.2 + 40 * 0.5);
    // The allowance is 42 frames of a sixtieth of a second, 0.7 s in all, so the playback has to
    // end between 20.2 s and 20.9 s.
    EXPECT_LE(took, 0.2 + 40 * 0.5 + 42.0 / 60.0) << "each step comes to rest within its half second";
    EXPECT_EQ(s.lc().Steps, 32);
    EXPECT_EQ(s.lc().StepsHistory.substr(0, 8), "RULDRULD");
    EXPECT_TRUE(playtest::near(s.workerPosition(), s.cell(2, 3)));
}

TEST(AutoSolving, AnEmptySolutionUnlocksThePadAfterAFifthOfASecond) {
    PlayScene s({{1, kThreePushes, ""}});
    writeCoins(s, 10);
    s.start(1);
    s.lc().AutoSolving();
    // The two runs stop at 0.15 s and 0.25 s, on either side of the 0.2 s delay. No step completes
    // the level here, so the end of the playback alone has to release the pad.
    s.engine().runFor(0.15);
    EXPECT_TRUE(s.lc().lockControlPad);
    s.engine().runFor(0.1);
    EXPECT_FALSE(s.lc().lockControlPad);
    EXPECT_EQ(s.lc().Steps, 0);
}
