// The worker's steps: walks, pushes and blocked steps, the pad, the keys and the sounds.
#include <functional>

#include "PlayFixture.h"
#include "audio/AudioSource.h"
#include "frontend/SettingsPopup.h"
#include "play/UI_Level.h"
#include "play/swipDetect.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

using namespace cw;
using playtest::PlayScene;

namespace {

// One row of the step table: the map, the lower-case directions to play and the state expected at
// rest. Facing counts clockwise from up: 0 up, 1 right, 2 down, 3 left.
struct StepCase {
    const char* what;
    std::vector<std::string> rows;
    std::string letters;
    // Walks are written as R, L, U, D and pushes as S, M, V, E in the same order, so the history
    // alone tells which steps moved a box.
    std::string history;  // what StepsHistory holds afterwards ("" when every step was blocked)
    int facing;
    int workerRow, workerCol;
    // The order expected of a box equals its map row, so a sideways push leaves it as it was while
    // a push up or down changes it by one.
    int boxRow = -1, boxCol = -1, boxOrder = 0;  // the first box afterwards; -1: no box
    // Pushes left, up and down write the line once; a push right writes none, hence the 0 in those
    // cases.
    int pushLogs = 0;                            // "Push !!!" lines
};

// In "three walks and a push up" the worker goes from row 3, column 1 to column 4, then pushes the
// box from row 2 to row 1 and ends in row 2 itself. Blocked cases expect an empty history and
// unchanged places, but the facing of the attempted direction.
const StepCase kStepCases[] = {
    {"walk right", {"#####", "#@  #", "#####"}, "r", "R", 1, 1, 2},
    {"walk left", {"#####", "#  @#", "#####"}, "l", "L", 3, 1, 2},
    {"walk up", {"###", "# #", "#@#", "###"}, "u", "U", 0, 1, 1},
    {"walk down", {"###", "#@#", "# #", "###"}, "d", "D", 2, 2, 1},
    {"walk onto an empty target", {"#####", "#@. #", "#####"}, "r", "R", 1, 1, 2},
    {"push right", {"######", "#@$  #", "######"}, "r", "S", 1, 1, 2, 1, 3, 1, 0},
    {"push left", {"######", "#  $@#", "######"}, "l", "M", 3, 1, 3, 1, 2, 1, 1},
    {"push up lowers the order", {"###", "# #", "# #", "#$#", "#@#", "###"}, "u", "V", 0, 3, 1, 2, 1, 2, 1},
    {"push down raises the order", {"###", "#@#", "#$#", "# #", "###"}, "d", "E", 2, 2, 1, 3, 1, 3, 1},
    {"push onto a target", {"#####", "#@$.#", "#####"}, "r", "S", 1, 1, 2, 1, 3, 1, 0},
    {"push from a target onto a target", {"######", "#@*. #", "######"}, "r", "S", 1, 1, 2, 1, 3, 1, 0},
    {"three walks and a push up",
     {"#######", "#     #", "#   $ #", "#@    #", "#######"},
     "rrru",
     "RRRV",
     0,
     2,
     4,
     1,
     4,
     1,
     1},
    {"wall blocks", {"#####", "#@# #", "#####"}, "r", "", 1, 1, 1},
    {"blocked left only turns", {"#####", "#@  #", "#####"}, "l", "", 3, 1, 1},
    {"box before a box blocks", {"######", "#@$$ #", "######"}, "r", "", 1, 1, 1, 1, 2, 1},
    {"box before a wall blocks", {"####", "#@$#", "####"}, "r", "", 1, 1, 1, 1, 2, 1},
    {"box before a box on a target blocks", {"######", "#@$* #", "######"}, "r", "", 1, 1, 1, 1, 2, 1},
    {"box on a target before a wall blocks", {"###", "#*#", "#@#", "###"}, "u", "", 0, 2, 1, 1, 1, 1},
};

// Counts lines equal to the whole text, not lines that merely contain it.
int countLines(const log::Capture& log, const std::string& text) {
    int n = 0;
    for (const auto& line : log.lines()) n += line.text == text;
    return n;
}

}  // namespace

TEST(LevelMoves, WalksPushesAndBlockedSteps) {
    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(c.what);
        PlayScene s({{30, c.rows}});
        s.start(30);
        // Gives 1 when the step should end facing 2, otherwise 2, so the starting value differs
        // from the expected one in every case and an animator that was not updated would fail.
        s.animator().setInteger("Position", 2 - (c.facing == 2));  // a facing that the step must change
        s.play(c.letters);
        EXPECT_EQ(s.lc().StepsHistory, c.history);
        EXPECT_EQ(s.lc().Steps, static_cast<int>(c.history.size()));
        EXPECT_EQ(s.facing(), c.facing);
        // The drawn position is compared with a tolerance because it is the end of a glide; pos
        // must be the exact cell.
        EXPECT_TRUE(playtest::near(s.workerPosition(), s.cell(c.workerRow, c.workerCol)));
        EXPECT_EQ(s.worker().pos, s.cell(c.workerRow, c.workerCol));
        // Maps without a box have no BoxObject0 to look up.
        if (c.boxRow >= 0) {
            EXPECT_TRUE(
                playtest::near(s.object("Level30_BoxObject0")->position(), s.cell(c.boxRow, c.boxCol)));
            EXPECT_EQ(s.order("Level30_BoxObject0"), c.boxOrder);
        }
        EXPECT_EQ(countLines(s.log(), "Push !!!"), c.pushLogs);
        // A finished or blocked step must not leave the box marked as moving or still held by the
        // worker.
        EXPECT_FALSE(s.worker().boxmove);
        EXPECT_FALSE(s.worker().boxobject);
    }
}

// detect joins the tags found at a point, each with a comma before it. The worker's own cell gives
// an empty string, so the worker does not see itself as an obstacle.
TEST(LevelMoves, ProbesReportEveryTagAtACell) {
    PlayScene s({{30, {"######", "#@*$.#", "######"}}});
    s.start(30);
    s.engine().frame();
    auto at = [&](int col) {
        const Vec3 p = s.cell(1, col);
        return s.worker().detect(Vec2(p.x, p.y));
    };
    EXPECT_EQ(at(0), ",wall");
    EXPECT_EQ(at(1), "");
    // The box and its target share this cell and may be reported in either order, so each tag is
    // searched for separately.
    EXPECT_NE(at(2).find(",box"), std::string::npos);
    EXPECT_NE(at(2).find(",target"), std::string::npos);
    EXPECT_EQ(at(3), ",box");
    EXPECT_EQ(at(4), ",target");
    const Vec3 p = s.cell(1, 2);
    EXPECT_EQ(s.worker().getBox(Vec2(p.x, p.y)), s.object("Level30_BoxObject0"));
    // Cells are 2 units apart: +2 is the second box in column 3, +4 the bare target in column 4,
    // where there is no box to return.
    EXPECT_EQ(s.worker().getBox(Vec2(p.x + 2, p.y)), s.object("Level30_BoxObject1"));
    EXPECT_EQ(s.worker().getBox(Vec2(p.x + 4, p.y)), nullptr);
}

// The worker stands in the middle with two free cells in each direction and no boxes.
const std::vector<std::string> kOpenRoom = {"#######", "#     #", "#     #", "#  @  #",
                                            "#     #", "#     #", "#######"};

// With all four flags set, a resting worker takes the first held direction in the order right,
// left, up, down. Letting go of one during its step hands the next step to the following one, and
// the four steps cancel out at the starting cell.
TEST(LevelPad, HeldButtonsGoRightThenLeftThenUpThenDown) {
    PlayScene s({{1, kOpenRoom}});
    s.start(1);
    auto& lc = s.lc();
    lc.RightButtonPress();
    lc.LeftButtonPress();
    lc.UpButtonPress();
    lc.DownButtonPress();
    // Lambdas, not an array of member pointers: GCC's bounds check misreads indexing such an array.
    const std::function<void()> releases[] = {[&] { lc.RightButtonRelease(); }, [&] { lc.LeftButtonRelease(); },
                                              [&] { lc.UpButtonRelease(); }, [&] { lc.DownButtonRelease(); }};
    for (std::size_t n = 1; n <= 4; ++n) {
        ASSERT_TRUE(s.engine().runUntil([&] { return lc.StepsHistory.size() == n; }, 200));
        // Released any later, the same direction would win again and the history would read RR.
        releases[n - 1]();  // while the step still glides
    }
    s.settle();
    EXPECT_EQ(lc.StepsHistory, "RLUD");
    EXPECT_TRUE(playtest::near(s.workerPosition(), s.cell(3, 3)));
}

// Three free cells give three steps, well within the 3 seconds. The further half second, with the
// button still down against the wall, must add nothing to the step count.
TEST(LevelPad, HeldButtonRepeatsCellAfterCellAndOnlyTurnsAtAWall) {
    PlayScene s({{1, {"######", "#@   #", "######"}}});
    s.start(1);
    auto& lc = s.lc();
    s.animator().setInteger("Position", 0);
    lc.RightButtonPress();
    s.engine().runFor(3.0);
    EXPECT_EQ(lc.StepsHistory, "RRR");
    EXPECT_TRUE(playtest::near(s.workerPosition(), s.cell(1, 4)));
    s.engine().runFor(0.5);
    EXPECT_EQ(lc.Steps, 3);
    EXPECT_EQ(s.facing(), 1);
    lc.RightButtonRelease();
}

TEST(LevelPad, ScreenButtonsSetTheirFlagWhilePressed) {
    PlayScene s({{1, kOpenRoom}});
    s.start(1);
    // The rectangle is read straight after the start, so the layout is brought up to date first;
    // the click would otherwise be aimed at an old place.
    RectTransform::layoutAll();
    const Rect r = s.object("PadUp")->getComponent<RectTransform>()->screenRect();
    const Vec2 centre(r.x + r.width / 2, r.y + r.height / 2);
    Input::injectMouseButton(0, true, centre);
    s.engine().frame();
    EXPECT_TRUE(s.lc().upButtonPress);
    EXPECT_FALSE(s.lc().rightButtonPress);
    // A step glides for a third of a second, so one second is enough for the two steps from row 3
    // to row 1.
    s.engine().runFor(1.0);
    EXPECT_EQ(s.lc().StepsHistory, "UU") << "the worker walks up until the wall";
    Input::injectMouseButton(0, false, centre);
    s.engine().frame();
    EXPECT_FALSE(s.lc().upButtonPress);
}

// The scale is a tenth of the setting: 12 gives 1.2 in x and y, while z stays 1. With the pivot at
// (0, 0) the pad grows away from its corner, which stays at (30, 30).
TEST(LevelPad, PadScaleFollowsJoystickSize) {
    PlayScene s({{1, kOpenRoom}});
    s.start(1);
    Settings::control->JoystickSize = 12;
    s.lc().setControlSize();
    SceneObject* pad = s.object("ControlPad");
    EXPECT_EQ(pad->localScale, Vec3(1.2f, 1.2f, 1));
    EXPECT_EQ(pad->getComponent<RectTransform>()->pivot, Vec2(0, 0));
    EXPECT_EQ(pad->getComponent<RectTransform>()->anchoredPosition, Vec2(30, 30));
}

TEST(LevelKeys, ArrowsAndUndoWaitForThePadToUnlock) {
    PlayScene s({{1, kOpenRoom}});
    s.start(1);
    auto& lc = s.lc();
    const Vec3 start = s.workerPosition();
    lc.lockControlPad = true;
    lc.LeftButtonPress();
    s.engine().runFor(0.5);
    EXPECT_EQ(lc.Steps, 0) << "the locked pad does nothing";
    // Let go before the lock opens, as a held button would start walking at once and spoil the
    // history below.
    lc.LeftButtonRelease();
    for (Key k : {Key::Right, Key::Up, Key::Left, Key::Down}) {
        s.tap(k);
        s.settle();
    }
    EXPECT_EQ(lc.Steps, 0) << "the locked pad locks the arrows too";
    EXPECT_TRUE(playtest::near(s.workerPosition(), start));
    lc.lockControlPad = false;
    for (Key k : {Key::Right, Key::Up, Key::Left, Key::Down}) {
        s.tap(k);
        s.settle();
    }
    // Exactly four letters: the arrows tapped under the lock were dropped, not kept for later.
    EXPECT_EQ(lc.StepsHistory, "RULD");
    lc.lockControlPad = true;
    s.tap(Key::U);
    s.settle();
    EXPECT_EQ(lc.Steps, 4) << "undo waits for the pad to unlock";
    lc.lockControlPad = false;
    s.tap(Key::U);
    s.settle();
    EXPECT_EQ(lc.StepsHistory, "RUL");
}

TEST(LevelKeys, ArrowsDuringTheBuildWaitDoNothing) {
    // The worker starts next to a cell that is a wall once the level is built.
    PlayScene s({{1, kOpenRoom}, {2, {"####", "#@##", "#$ #", "#. #", "####"}, "d"}});
    s.start(1);
    s.play("rr");
    // StartSelectLevel takes no argument; the level to build is set here first.
    Settings::control->SelectedLevel = 2;
    s.lc().StartSelectLevel();
    ASSERT_TRUE(s.lc().lockControlPad);
    s.tap(Key::Right);
    s.waitForBuild();
    s.settle();
    // Zero shows both that the two steps of the old level are no longer counted and that the arrow
    // tapped during the wait was lost.
    EXPECT_EQ(s.lc().Steps, 0);
    EXPECT_TRUE(playtest::near(s.workerPosition(), s.cell(1, 1)));
    // This pushes the only box onto its target. RunCompleted is expected to be false after the
    // solving push, in spite of its name.
    s.tap(Key::Down);
    s.settle();
    EXPECT_FALSE(s.worker().RunCompleted) << "the level plays as usual once built";
}

// Tries the key in three states: before the popup was shown, with the popup switched off, and with
// it switched on by hand, without solving level 1.
TEST(LevelKeys, NStartsTheNextLevelOnlyWhileTheCompletedPopupIsOpen) {
    PlayScene s({{1, kOpenRoom}, {2, {"#####", "#@$.#", "#####"}}});
    s.start(1);
    s.tap(Key::N);
    s.engine().runFor(0.3);
    EXPECT_EQ(s.lc().currentLevel, 1) << "no popup";

    SceneObject* popup = s.object("UI_Level")->getComponent<UI_Level>()->Msg_LevelCompleted->gameObject();
    ASSERT_EQ(popup->name, "Msg_LevelCompleted");
    popup->setActive(false);
    s.tap(Key::N);
    s.engine().runFor(0.3);
    EXPECT_EQ(s.lc().currentLevel, 1) << "popup closed";

    popup->setActive(true);
    s.tap(Key::N);
    // The popup is gone as soon as the tap returns, before the new level is built.
    EXPECT_FALSE(popup->activeSelf());
    s.waitForBuild();
    EXPECT_EQ(s.lc().currentLevel, 2);
    EXPECT_EQ(Settings::control->SelectedLevel, 2);
}

TEST(LevelSounds, EntryAndPushSoundsPlayOnlyWhileSoundIsOn) {
    for (bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "sound on" : "sound off");
        PlayScene s({{1, {"#######", "#@ $ .#", "#######"}}});
        s.start(1, sound);
        EXPECT_EQ(s.worker().SoundEnterLevel->playCount(), sound ? 1 : 0);
        s.play("rr");
        EXPECT_EQ(s.worker().SoundMoveBox->playCount(), sound ? 1 : 0) << "one walk, one push";
        // The box goes from column 4 to the target in column 5, which solves the level.
        s.go('r');
        ASSERT_FALSE(s.worker().RunCompleted);
        EXPECT_EQ(s.worker().SoundLevelCompleted->playCount(), sound ? 1 : 0);
    }
}

// The cases run in order on one scene, because a direction whose travel is too short leaves its
// text from the swipe before. In the second, x grows by 300 and writes Right, while y changes by
// only 50 and Up remains.
TEST(LevelSwipes, NameTheDirectionOfALongEnoughTravelAndMoveNothing) {
    PlayScene s({{1, kOpenRoom}});
    s.start(1);
    auto* swipes = s.object("LevelControl")->getComponent<swipDetect>();
    ASSERT_NE(swipes, nullptr);
    struct Case {
        Vec2 from, to;
        const char *vertical, *horizontal;
    } cases[] = {
        {{500, 500}, {500, 700}, "Up", ""},
        {{500, 500}, {800, 450}, "Up", "Right"},  // 50 px down is too short: the vertical text stays
        {{500, 500}, {300, 200}, "Down", "Left"},
    };
    for (const Case& c : cases) {
        Input::injectTouch(3, TouchPhase::Began, c.from);
        // The start of the touch gets its own frame, so that the end has a point to be measured
        // from.
        s.engine().frame();
        Input::injectTouch(3, TouchPhase::Ended, c.to);
        s.engine().frame();
        EXPECT_EQ(swipes->Log1->text, c.vertical);
        EXPECT_EQ(swipes->Log2->text, c.horizontal);
    }
    // Swipes only write their two texts; no step may come from them.
    EXPECT_EQ(s.lc().Steps, 0);
}
