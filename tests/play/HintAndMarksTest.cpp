// The player's help in the play scene: deadlock marks after a push into a corner (and none with the
// marks switched off), and the hint's box, arrow and price.
#include <cmath>

#include "PlayFixture.h"
#include "Scene.h"
#include "frontend/SettingsPopup.h"
#include "play/LevelHint.h"
#include "play/UI_Level.h"
#include "puzzle/ProgressRecord.h"

using namespace cw;
using playtest::PlayScene;

namespace {

// One push to the right puts the box in the top right corner, off the target.
const std::vector<std::string> kCorner{"######", "#.@$ #", "#    #", "######"};

void writeCoins(PlayScene& s, int coins) {
    auto v = puzzle::newProgressValues();
    v.coins = coins;
    ASSERT_TRUE(puzzle::saveProgressFile(s.dataDir() + "/game.data", v));
}

LevelHint& help() {
    return *LevelHint::control;
}

bool open(const Ref<SettingsPopup>& popup) {
    return popup && popup->gameObject()->activeSelf();
}

// The search runs on its own thread; on the virtual clock the frame that polls it waits for its answer.
void waitForHint(PlayScene& s) {
    s.engine().frame();
    ASSERT_FALSE(help().searching()) << "a frame on the virtual clock did not wait for the hint";
    s.engine().frame();
}

}  // namespace

TEST(DeadlockMarks, ABoxPushedIntoACornerIsMarkedUntilUndoneAndNotAtAllWithMarksOff) {
    for (bool marksOn : {true, false}) {
        SCOPED_TRACE(marksOn ? "marks on" : "marks off");
        PlayScene s({{1, kCorner, "drruLL"}});
        s.start(1);
        Settings::control->ShowDeadlockMarks = marksOn;
        help().refreshMarks();
        s.engine().frame();
        EXPECT_TRUE(help().markedCells().empty()) << "nothing is dead at the start";
        s.go('R');
        s.engine().frame();
        if (marksOn) {
            EXPECT_EQ(help().markedCells(), (std::vector<std::pair<int, int>>{{1, 4}}));
        } else {
            EXPECT_TRUE(help().markedCells().empty());
        }
        s.lc().Undo();
        s.settle();
        s.engine().frame();
        EXPECT_TRUE(help().markedCells().empty()) << "undo frees the box";
    }
}

TEST(Hint, ShowsTheBoxAndDirectionOfAShortestSolutionAndCostsADiamondOnlyWhenShown) {
    const struct {
        const char* name;
        std::vector<std::string> rows;
        const char* solution;
        int coins;
        std::pair<int, int> box;  // row and column in the level rows
        float angle;              // the arrow's turn: 0 up, 180 down, 90 left, -90 right
    } cases[] = {
        {"push right", {"#######", "#@$  .#", "#######"}, "RRR", 3, {1, 2}, -90},
        {"push up", {"#####", "# . #", "#   #", "# $ #", "# @ #", "#####"}, "UU", 3, {3, 2}, 0},
        {"no diamond", {"#######", "#@$  .#", "#######"}, "RRR", 0, {-1, -1}, 0},
        // A box walled in on its target is no part of the puzzle.
        {"walled-in box", {"#########", "#@$  .#*#", "#########"}, "RRR", 3, {1, 2}, -90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayScene s({{1, c.rows, c.solution}});
        writeCoins(s, c.coins);
        s.start(1);
        s.tap(Key::H);
        if (open(help().Msg_HintConfirm)) s.tap(Key::Enter);  // yes, spend it
        waitForHint(s);
        const bool shown = c.box.first >= 0;
        ASSERT_EQ(help().hintCells().empty(), !shown);
        EXPECT_EQ(s.lc().coins, shown ? c.coins - 1 : c.coins);
        EXPECT_EQ(open(UI_Level::control->Msg_NoDiamond), !shown);
        if (!shown) continue;
        EXPECT_EQ(help().hintCells().front(), c.box);
        SceneObject* arrow = s.object("HintArrow");
        ASSERT_NE(arrow, nullptr);
        EXPECT_NEAR(std::remainder(arrow->eulerAngles().z - c.angle, 360.0f), 0.0f, 0.5f);
        s.go(c.solution[0]);  // the next step takes the hint away
        EXPECT_TRUE(help().hintCells().empty());
    }
}

TEST(Hint, AnUnsolvablePositionSaysSoWithUndoAndCostsNothing) {
    PlayScene s({{1, kCorner, "drruLL"}});
    writeCoins(s, 3);
    s.start(1);
    s.go('R');
    s.tap(Key::H);
    s.tap(Key::Enter);  // yes, spend it (an unsolvable position spends nothing)
    waitForHint(s);
    EXPECT_TRUE(open(help().Msg_NoSolution));
    EXPECT_TRUE(help().NoSolutionUndo->activeSelf());
    EXPECT_TRUE(help().hintCells().empty());
    EXPECT_EQ(s.lc().coins, 3);
}
