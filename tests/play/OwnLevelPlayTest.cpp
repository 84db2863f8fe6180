// A level of one's own, pasted into the real play scene: played to completion, its moves copied and
// pasted back, an illegal move stopping the replay, and the record of the shipped packs untouched.
#include <gtest/gtest.h>

#include <fstream>
#include <filesystem>
#include <sstream>

#include "Clipboard.h"
#include "PlayFixture.h"
#include "collections/Shelf.h"
#include "frontend/NoticeBar.h"
#include "play/LevelHint.h"
#include "play/MovesClipboard.h"
#include "play/PlayResume.h"
#include "play/UI_Level.h"
#include "frontend/SettingsPopup.h"
#include "puzzle/ProgressRecord.h"
#include "ui/Widgets.h"

using namespace cw;
using playtest::PlayScene;

namespace {

const std::vector<playtest::FixtureLevel> kPack = {{1, {"#####", "#@$.#", "#####"}}};

// Worker, floor, box, floor, target: "rRR" solves it.
const char* const kPasted = "; from a forum post\r\n#######\r\n#@-$_.#\r\n#######\r\nTitle: Corridor\r\n";

void ctrl(PlayScene& scene, Key key) {
    Input::injectKeyDown(Key::LeftControl);
    Input::injectKeyPress(key);
    scene.engine().frame();
    Input::injectKeyUp(Key::LeftControl);
    scene.engine().frame();
}

/// Starts the scene on shipped level 1 and pastes `kPasted` into it.
void startPasted(PlayScene& scene) {
    scene.start(1);
    Clipboard::setText(kPasted);
    ctrl(scene, Key::V);
    scene.waitForBuild();
}

std::string notice() {
    return NoticeBar::control ? NoticeBar::control->showing() : "";
}

}  // namespace

TEST(OwnLevelPlay, APastedLevelPlaysToCompletionAndKeepsItsBestApart) {
    PlayScene scene(kPack);
    startPasted(scene);
    LevelControl& lc = scene.lc();
    ASSERT_TRUE(lc.playingOwnLevel());
    EXPECT_EQ(lc.ownLevel.number, 1);
    EXPECT_EQ(lc.currentLevel, 0);
    EXPECT_EQ(lc.ownLevelTitle, "Corridor");
    EXPECT_EQ(lc.currentLeveldatabyline, (std::vector<std::string>{"#######", "#@ $ .#", "#######"}));
    EXPECT_NE(notice().find("1"), std::string::npos) << notice();

    scene.play("rRR");
    ASSERT_TRUE(scene.engine().runUntil(
        [&] { return UI_Level::control->Msg_LevelCompleted->gameObject()->activeSelf(); }, 600));
    EXPECT_EQ(lc.Steps, 3);
    const collections::Shelf shelf(scene.dataDir());
    EXPECT_EQ(collections::BestKeeper(shelf).best(lc.ownLevel), (collections::Best{3, 2}));
    EXPECT_GE(lc.ownStars, 0);
    // The record of the 750 is as a new one: no entry moved, no coin earned.
    const puzzle::ProgressValues record = puzzle::readProgressForStartScene(puzzle::progressFilePath(scene.dataDir()));
    EXPECT_EQ(record.levelBestSteps2, std::vector<int32_t>(750, 0));
    EXPECT_EQ(record.coins, 10);

    // A paste under the completed popup reaches nothing behind it.
    Clipboard::setText("#####\n#@$.#\n#####\n");
    ctrl(scene, Key::V);
    scene.engine().frame();
    EXPECT_TRUE(UI_Level::control->Msg_LevelCompleted->gameObject()->activeSelf());
    EXPECT_EQ(lc.ownLevelTitle, "Corridor");
    EXPECT_EQ(lc.Steps, 3);

    // The completed popup's button copies the solution.
    scene.click("ButtonCopySolution");
    EXPECT_EQ(Clipboard::text(), "rRR");
}

TEST(OwnLevelPlay, TheHintWorksOnAPastedLevel) {
    PlayScene scene(kPack);
    startPasted(scene);
    scene.duringFrame([] { LevelHint::control->RequestHint(); });
    scene.engine().frame();
    ASSERT_FALSE(LevelHint::control->searching());
    scene.engine().frame();
    // The box (row 1, column 3) is the one to push.
    ASSERT_FALSE(LevelHint::control->hintCells().empty());
    EXPECT_EQ(LevelHint::control->hintCells().front(), (std::pair<int, int>{1, 3}));
}

TEST(OwnLevelPlay, CopiedMovesPasteBackToTheSamePositionAndAnIllegalMoveStops) {
    PlayScene scene(kPack);
    startPasted(scene);
    LevelControl& lc = scene.lc();

    scene.play("rR");
    const Vec3 worker = scene.workerPosition();
    ctrl(scene, Key::C);
    EXPECT_EQ(Clipboard::text(), "rR");

    // Pasted back: the level starts again and the moves replay to the same position.
    scene.play("l");
    ctrl(scene, Key::V);
    ASSERT_TRUE(scene.engine().runUntil([&] { return !PlayResume::control->replaying() && scene.settled(); }, 600));
    EXPECT_EQ(lc.StepsHistory, "RS");
    EXPECT_TRUE(playtest::near(scene.workerPosition(), worker));

    // A step into the wall: the moves before it stand, one notice names its place.
    Clipboard::setText("r R\nu");
    ctrl(scene, Key::V);
    ASSERT_TRUE(scene.engine().runUntil([&] { return !PlayResume::control->replaying() && scene.settled(); }, 600));
    EXPECT_EQ(lc.StepsHistory, "RS");
    EXPECT_NE(notice().find("3"), std::string::npos) << notice();
    // A letter that is no move stops there too.
    Clipboard::setText("rx");
    ctrl(scene, Key::V);
    ASSERT_TRUE(scene.engine().runUntil([&] { return !PlayResume::control->replaying() && scene.settled(); }, 600));
    EXPECT_EQ(lc.StepsHistory, "R");
    EXPECT_NE(notice().find("2"), std::string::npos) << notice();
}

TEST(OwnLevelPlay, PlannedMovesFollowTheBoard) {
    const puzzle::LevelLayout layout = puzzle::LevelLayout::fromRows({"#######", "#@ $ .#", "#######"});
    struct Case {
        const char* text;
        const char* history;
        std::optional<int> stoppedAt;
    };
    const Case cases[] = {
        {"rRR", "RSS", std::nullopt},
        {"rrr", "RSS", std::nullopt},  // the board tells a push from a step, whatever the case
        {"l", "", 1},                  // into the wall
        {"rRRr", "RSS", 4},            // after the level is solved
        {"r?R", "R", 2},               // no move letter
        {" r\r\n R ", "RS", std::nullopt},
    };
    for (const Case& c : cases) {
        const MovesPlan plan = planMoves(layout, c.text);
        EXPECT_EQ(plan.history, c.history) << c.text;
        EXPECT_EQ(plan.stoppedAt, c.stoppedAt) << c.text;
    }
}

TEST(OwnLevelPlay, AutomaticSolvingPlaysTheReferenceAndAnUnfinishedLevelIsOfferedAgain) {
    PlayScene scene(kPack);
    scene.start(1);
    // Two levels; our solver's reference of the first is on the shelf already.
    const collections::Shelf shelf(scene.dataDir());
    auto folder = shelf.add({"Pair", {{"A", {"#######", "#@ $ .#", "#######"}}, {"B", {"#######", "#@$  .#", "#######"}}}});
    ASSERT_TRUE(folder);
    ASSERT_TRUE(shelf.putReference(*folder, 1, {"rRR", 3, 2}));
    Settings::control->SelectedOwnLevel = {*folder, 1};
    scene.duringFrame([&] { scene.lc().StartSelectLevel(); });
    scene.waitForBuild();
    LevelControl& lc = scene.lc();
    ASSERT_TRUE(lc.playingOwnLevel());
    EXPECT_EQ(lc.CurrentLevelSolution, "rRR");
    EXPECT_EQ(lc.AutoSolvingNeedCoins, 1);
    scene.duringFrame([&] { lc.AutoSolving(); });
    ASSERT_TRUE(scene.engine().runUntil(
        [&] { return UI_Level::control->Msg_LevelCompleted->gameObject()->activeSelf(); }, 2000));
    EXPECT_EQ(lc.Steps, 3);
    EXPECT_EQ(lc.ownStars, 3);
    EXPECT_TRUE(lc.ownMeasuredByReference);
    EXPECT_EQ(lc.coins, 9);

    // The next level is the collection's second; left half played, it is offered again later.
    scene.duringFrame([&] { lc.NextLevel(); });
    scene.waitForBuild();
    EXPECT_EQ(lc.ownLevel.number, 2);
    EXPECT_EQ(lc.CurrentLevelSolution, "");  // no reference yet
    scene.play("r");
    Settings::control->SelectedOwnLevel = {*folder, 1};
    scene.duringFrame([&] { lc.StartSelectLevel(); });
    scene.waitForBuild();
    Settings::control->SelectedOwnLevel = {*folder, 2};
    scene.duringFrame([&] { lc.StartSelectLevel(); });
    scene.waitForBuild();
    scene.engine().frame();
    EXPECT_TRUE(PlayResume::control->ResumeOffer->gameObject()->activeSelf());
    // Kept in the collection's own book (written within a second), not in the shipped levels' one.
    scene.engine().runFor(1.5);
    EXPECT_FALSE(std::filesystem::exists(scene.dataDir() + "/resume.data"));
    EXPECT_TRUE(std::filesystem::exists(shelf.filePath(*folder, "resume.data")));
    scene.duringFrame([&] { PlayResume::control->continueLevel(); });
    ASSERT_TRUE(scene.engine().runUntil([&] { return !PlayResume::control->replaying() && scene.settled(); }, 600));
    EXPECT_EQ(lc.StepsHistory, "S");
    // Completed without a reference: measured against its own best, and it says so.
    scene.play("RR");
    ASSERT_TRUE(scene.engine().runUntil(
        [&] { return UI_Level::control->Msg_LevelCompleted->gameObject()->activeSelf(); }, 600));
    EXPECT_FALSE(lc.ownMeasuredByReference);
    EXPECT_EQ(lc.ownMeasure, 3);
    EXPECT_EQ(lc.ownStars, 3);
    EXPECT_TRUE(UI_Level::control->ReferenceNote->gameObject()->activeSelf());
}
