// Queued keys and pad taps, redo, play by pointer (walk by click, push by drag), the gamepad and the
// popups' keys in the real play scene.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "Platform.h"
#include "frontend/SettingsPopup.h"
#include "play/LevelHint.h"
#include "play/UI_Level.h"
#include "play/PlayPointer.h"
#include "render/Camera.h"
#include "ui/Widgets.h"

namespace {

using cw::Input;
using cw::Key;
using cw::Vec2;
using cw::Vec3;
using playtest::PlayScene;

// The worker starts in column 1 and column 8 is the last open cell, so there is room for seven
// steps to the right and no more. The counts in the tests below have to stay within that.
const std::vector<std::string> kCorridor = {"##########", "#@       #", "##########"};

// Quick key taps, down in one frame and up in the next, the first taking a step and the others
// coming while it still glides.
void quickKeys(PlayScene& s, Key key, int count) {
    // Each tap runs two frames. At 10 fps two taps already fill the four frames of a glide, while
    // at 144 fps three taps take only 6 of its 48.
    for (int i = 0; i < count; ++i) s.tap(key);
}

TEST(QueuedKeys, KeysDuringAGlideAreKeptAtAnyFrameRate) {
    // A step glides for a third of a second: four frames at 10 fps, 48 at 144 fps.
    for (auto [fps, keys] : {std::pair{10.0, 2}, std::pair{144.0, 3}}) {
        PlayScene s({{1, kCorridor}}, 1.0 / fps);
        s.start(1);
        quickKeys(s, Key::Right, keys);
        // Both halves are needed: a resting worker may still have keys waiting, and an empty queue
        // does not mean that the last step has finished gliding.
        ASSERT_TRUE(s.engine().runUntil([&] { return s.settled() && s.worker().queuedSteps.empty(); }, 2000));
        EXPECT_EQ(s.lc().StepsHistory, std::string(keys, 'R')) << fps << " fps";
        // The history alone would not show a step that was recorded but not walked to its end, so
        // the place is checked too: three keys from column 1 end in column 4.
        EXPECT_TRUE(playtest::near(s.workerPosition(), s.cell(1, 1 + keys))) << fps << " fps";
    }
}

TEST(QueuedKeys, PadTapsDuringAGlideAreKeptLikeKeysAndAHeldButtonRepeats) {
    for (auto [fps, taps] : {std::pair{10.0, 2}, std::pair{144.0, 4}}) {
        PlayScene s({{1, kCorridor}}, 1.0 / fps);
        s.start(1);
        // A click, like a key tap, is one frame down and one frame up, so the timing matches the
        // key test above.
        for (int i = 0; i < taps; ++i) s.click("PadRight");
        ASSERT_TRUE(s.engine().runUntil([&] { return s.settled() && !s.worker().stepsPending(); }, 2000));
        // The first tap steps at once; every one made while it glides is kept.
        const int steps = taps;
        EXPECT_EQ(s.lc().StepsHistory, std::string(steps, 'R')) << fps << " fps";
        EXPECT_TRUE(playtest::near(s.workerPosition(), s.cell(1, 1 + steps))) << fps << " fps";

        // Held: one step at each rest; let go while the third glides, nothing more follows.
        cw::RectTransform::layoutAll();
        const cw::Rect r = s.object("PadRight")->getComponent<cw::RectTransform>()->screenRect();
        const Vec2 centre(r.x + r.width / 2, r.y + r.height / 2);
        // PlayScene::click would let go in the very next frame. Here the button has to stay down
        // over several glides, so press and release are injected separately.
        Input::injectMouseButton(0, true, centre);
        // Steps counts on from the taps, so the wait ends when the third step of the hold has been
        // counted.
        ASSERT_TRUE(s.engine().runUntil([&] { return s.lc().Steps == steps + 3; }, 2000)) << fps << " fps";
        Input::injectMouseButton(0, false, centre);
        ASSERT_TRUE(s.engine().runUntil([&] { return s.settled() && !s.worker().stepsPending(); }, 2000));
        // At 10 fps this is 2 + 3 = 5 steps, ending in column 6 with open floor ahead, where a
        // step too many would show. At 144 fps it is 4 + 3 = 7, which ends in column 8 against the
        // wall.
        EXPECT_EQ(s.lc().StepsHistory, std::string(steps + 3, 'R')) << fps << " fps";
    }
}

TEST(QueuedKeys, AllAreKeptAndUndoForgetsTheWaitingOnes) {
    PlayScene s({{1, kCorridor}}, 1.0 / 144.0);
    s.start(1);
    quickKeys(s, Key::Right, 5);
    ASSERT_TRUE(s.engine().runUntil([&] { return s.settled() && s.worker().queuedSteps.empty(); }, 2000));
    EXPECT_EQ(s.lc().StepsHistory, "RRRRR") << "the first step and four kept ones";

    // The worker stands in column 6 now. These taps take six frames of a 48-frame glide, so the
    // undo key that follows arrives while the first step is still under way.
    quickKeys(s, Key::Right, 3);
    s.tap(Key::U);  // while the first of them glides: the kept ones go, and the step itself is undone
    ASSERT_TRUE(s.engine().runUntil([&] { return s.settled() && s.worker().queuedSteps.empty(); }, 2000));
    // The same five letters prove two things: the gliding step was taken back, and neither of the
    // two waiting keys was played after it.
    EXPECT_EQ(s.lc().StepsHistory, "RRRRR");
}

TEST(Redo, UndoneLettersReplayUntilANewMove) {
    PlayScene s({{1, {"#######", "#@ $ .#", "#     #", "#######"}}});
    s.start(1);
    s.play("rr");
    // The first step walks to column 2 and is written R. The second pushes the box from column 3
    // to 4 and is written S, so a push to the right has a letter of its own.
    ASSERT_EQ(s.lc().StepsHistory, "RS");
    s.tap(Key::Z);
    s.settle();
    s.tap(Key::Backspace);
    s.settle();
    ASSERT_EQ(s.lc().StepsHistory, "");
    s.tap(Key::Y);
    s.settle();
    EXPECT_EQ(s.lc().StepsHistory, "R");
    // Shift+Ctrl+Z is redo as well; Ctrl+Z alone is undo.
    Input::injectKeyDown(Key::LeftControl);
    // Injected keys stay down until their key-up, so both modifiers are held through the taps of Z
    // and Y that follow.
    Input::injectKeyDown(Key::LeftShift);
    s.tap(Key::Z);
    s.settle();
    EXPECT_EQ(s.lc().StepsHistory, "RS");
    // Redo has to move the box again and not just restore the letter: it was back in column 3 and
    // must be in column 4.
    EXPECT_TRUE(playtest::near(s.object("Level1_BoxObject0")->position(), s.cell(1, 4)));
    s.tap(Key::Y);
    s.settle();
    EXPECT_EQ(s.lc().StepsHistory, "RS") << "nothing left to redo";
    // Only Shift goes up. With Ctrl still held the next Z means undo, which takes the S off again.
    Input::injectKeyUp(Key::LeftShift);
    s.tap(Key::Z);
    s.settle();
    Input::injectKeyUp(Key::LeftControl);
    s.engine().frame();
    EXPECT_EQ(s.lc().StepsHistory, "R");

    // A new move forgets what undo took back.
    s.tap(Key::Down);
    // The worker steps from (1,2) down to (2,2). The undone S could still be redone before this
    // step, and the Y below must no longer find it.
    s.settle();
    EXPECT_EQ(s.lc().StepsHistory, "RD");
    s.tap(Key::Y);
    s.settle();
    EXPECT_EQ(s.lc().StepsHistory, "RD");

    // The redo button beside undo.
    s.click("ButtonUndo");
    s.settle();
    s.click("ButtonRedo");
    s.settle();
    EXPECT_EQ(s.lc().StepsHistory, "RD");
    // Undo takes a step off the counter and redo puts it back, so the count agrees with the two
    // letters.
    EXPECT_EQ(s.lc().Steps, 2);
}

// ---- pointer -------------------------------------------------------------------------------------

Vec2 screenOf(PlayScene& s, int row, int col) {
    // The injected mouse positions use the same screen coordinates as the camera's result, so the
    // point can be passed on as it is.
    const Vec3 p = cw::Camera::main()->worldToScreenPoint(s.cell(row, col));
    return Vec2(p.x, p.y);
}

void press(PlayScene& s, Vec2 at) {
    // The frame makes the press take effect before the release, so a test can look at the marks
    // while the button is down.
    Input::injectMouseButton(0, true, at);
    s.engine().frame();
}
void release(PlayScene& s, Vec2 at) {
    // The move gets a frame of its own with the button still down, so a drag has reached its
    // target before it is let go.
    Input::injectMouseMove(at);
    s.engine().frame();
    Input::injectMouseButton(0, false, at);
    s.engine().frame();
}
void runPlan(PlayScene& s) {
    // One click or drag can plan many steps, so rest between two of them is not the end; nothing
    // may be pending either. A failed ASSERT leaves only this helper, and the calling test goes
    // on.
    ASSERT_TRUE(s.engine().runUntil([&] { return s.settled() && !s.worker().stepsPending(); }, 5000));
}

int reachMarks() {
    return static_cast<int>(cw::findObjectsWithTag("reachmark").size());
}

// The worker is at (1,1) and the boxes at (2,3) and (4,4). The walls at (3,3) and (3,4) close the
// cell under the first box, so it cannot be pushed up from where it starts.
const std::vector<std::string> kRoom = {"########", "#@     #", "#  $   #", "#  ## .#", "#   $  #", "########"};

TEST(PlayByPointer, ClicksWalkAndDragsPush) {
    struct Case {
        const char* name;
        Vec2 from, to;  // map cells (row, col)
        std::string history;  // "" with shake: nothing happens but the shake
        Vec2 box{0, 0};       // where the first box ends (row, col), for drags
    };
    // The cell (4,2) is one column right and three rows down, with several routes of four steps;
    // RDDD pins the one taken. In the first drag the worker pushes from (2,4), which brings the
    // box to (2,2), then from (3,2), which lifts it to (1,2).
    const Case cases[] = {
        {"click: walk along the row", {1, 6}, {1, 6}, "RRRRR"},
        {"click: a wall means nothing", {3, 3}, {3, 3}, ""},
        {"click: round the box and under the wall", {4, 2}, {4, 2}, "RDDD"},
        {"drag: pushed left, then up round the wall below it", {2, 3}, {1, 2}, "", {1, 2}},
        {"drag: straight along its row", {2, 3}, {2, 6}, "", {2, 6}},
    };
    for (const Case& c : cases) {
        PlayScene s({{1, kRoom}});
        s.start(1);
        cw::RectTransform::layoutAll();
        // Map cells are held in a Vec2 with the row in x and the column in y, the reverse of a
        // screen point.
        const Vec2 a = screenOf(s, int(c.from.x), int(c.from.y));
        const Vec2 b = screenOf(s, int(c.to.x), int(c.to.y));
        press(s, a);
        // A click is a case whose two cells are the same; press and release then happen on one
        // spot.
        const bool drag = c.from != c.to;
        if (drag) {
            EXPECT_GT(reachMarks(), 0) << c.name << ": the reachable cells are marked";
        }
        release(s, b);
        // The marks belong to the held button: they must be gone after the release, before the
        // plan has been waited for.
        EXPECT_EQ(reachMarks(), 0) << c.name;
        runPlan(s);
        if (!drag) {
            EXPECT_EQ(s.lc().StepsHistory, c.history) << c.name;
        } else {
            // For a drag only the box's final cell is fixed. The worker's route is left open and
            // printed when the check fails.
            EXPECT_TRUE(playtest::near(s.object("Level1_BoxObject0")->position(),
                                       s.cell(int(c.box.x), int(c.box.y))))
                << c.name << ": " << s.lc().StepsHistory;
            // Holds for whatever route was chosen, since each step, walk or push, adds one letter.
            EXPECT_EQ(s.lc().Steps, static_cast<int>(s.lc().StepsHistory.size()));
        }
    }
}

TEST(PlayByPointer, OutOfReachShakesTheWorkerAndMovesNothing) {
    // A single row with boxes in columns 3 and 4: nothing leads round them to column 6, and the
    // first box cannot move right into the second.
    PlayScene s({{1, {"#########", "#@ $$ ..#", "#########"}}});
    s.start(1);
    cw::RectTransform::layoutAll();
    // Walking past two boxes in a row is impossible, and so is pushing one into the other.
    for (auto [from, to] : {std::pair{Vec2(1, 6), Vec2(1, 6)}, std::pair{Vec2(1, 3), Vec2(1, 5)}}) {
        press(s, screenOf(s, int(from.x), int(from.y)));
        release(s, screenOf(s, int(to.x), int(to.y)));
        s.engine().frame();
        EXPECT_NE(s.worker().gameObject()->eulerAngles().z, 0.0f) << "shaking";
        s.engine().runFor(0.5);
        // The angle must return to exactly zero, not nearly, or the worker would stay tilted and
        // the second round would start from a wrong angle.
        EXPECT_EQ(s.worker().gameObject()->eulerAngles().z, 0.0f) << "and still again";
        EXPECT_EQ(s.lc().StepsHistory, "");
    }
}

TEST(PlayByPointer, AKeyInterruptsAWalkAfterTheCurrentStep) {
    PlayScene s({{1, kCorridor}});
    s.start(1);
    cw::RectTransform::layoutAll();
    press(s, screenOf(s, 1, 8));
    release(s, screenOf(s, 1, 8));
    // The clicked cell is seven steps away, so after two steps most of the walk is still planned
    // when the key comes.
    ASSERT_TRUE(s.engine().runUntil([&] { return s.lc().Steps >= 2; }, 1000));
    s.tap(Key::Left);
    runPlan(s);
    EXPECT_EQ(s.lc().StepsHistory.back(), 'L');
    // Had the key waited behind the plan, there would be 7 + 1 = 8 steps. Fewer than six shows
    // that the rest of the walk was dropped.
    EXPECT_LT(s.lc().Steps, 6);
}

TEST(LevelScreenCounters, PushesAndTheThreeStarTarget) {
    PlayScene s({{1, {"#######", "#@ $ .#", "#######"}}});
    s.start(1);
    // One walk and one push leave the box in column 4, one short of the goal, so the level is
    // still open while the counters are read.
    s.play("rr");
    s.engine().frame();
    auto text = [&](const char* strip) {
        return s.object(strip)->findChild("Text")->getComponent<cw::UIText>()->text;
    };
    EXPECT_EQ(text("PushCount"), "1");
    const int reference = s.lc().OriginalLevelBestMove2[0];
    EXPECT_EQ(text("StarTarget"), std::to_string(PlayPointer::threeStarSteps(reference)));
    EXPECT_EQ(LevelControl::starsFor(PlayPointer::threeStarSteps(reference), reference), 3);
    // Together with the line above this fixes the target as the largest count that still earns
    // three stars: one step more must lose a star.
    EXPECT_LT(LevelControl::starsFor(PlayPointer::threeStarSteps(reference) + 1, reference), 3);
}

}  // namespace

namespace {

void padTap(PlayScene& s, cw::PadButton b) {
    // Down and up need separate frames, as with a key tap, so that the press is seen before it
    // ends.
    Input::injectPadButton(b, true);
    s.engine().frame();
    Input::injectPadButton(b, false);
    s.engine().frame();
}

TEST(Gamepad, DpadStickUndoRedoAndStartGoThroughTheKeyQueue) {
    PlayScene s({{1, {"#######", "#@ $ .#", "#     #", "#######"}}});
    s.start(1);
    padTap(s, cw::PadButton::DpadRight);
    s.settle();
    EXPECT_EQ(s.lc().StepsHistory, "R");
    // The stick past half way holds an arrow; resting near the middle lets go, so it steps once.
    Input::injectPadStick(0, Vec2(0.9f, 0.1f));
    s.engine().frame();
    // 0.45 is too little to begin a press but does not end one. The gap between the thresholds
    // keeps a trembling stick from giving several steps.
    Input::injectPadStick(0, Vec2(0.45f, 0.0f));  // between the two thresholds: still held
    s.engine().frame();
    Input::injectPadStick(0, Vec2(0.1f, 0.0f));
    // The stick was held for two frames at 60 fps, far less than a glide, so only one step, the
    // push, follows.
    s.settle();
    EXPECT_EQ(s.lc().StepsHistory, "RS");
    EXPECT_FALSE(Input::getKey(Key::Right));
    padTap(s, cw::PadButton::B);
    s.settle();
    EXPECT_EQ(s.lc().StepsHistory, "R");
    padTap(s, cw::PadButton::Y);
    s.settle();
    EXPECT_EQ(s.lc().StepsHistory, "RS");
    // A controller pulled out while its stick is held lets the arrow go.
    Input::injectPadStick(1, Vec2(0, 1));
    s.engine().frame();
    EXPECT_TRUE(Input::getKey(Key::Down));
    // No centred reading comes from a removed controller, so the removal itself has to release the
    // arrow, or the worker would walk on.
    Input::padRemoved(1);
    s.engine().frame();
    EXPECT_FALSE(Input::getKey(Key::Down));
    // The held arrow has moved the worker down to (2,3). The level can still be solved from there,
    // by one step up and one push, so a hint exists.
    s.settle();
    // X asks for a hint.
    padTap(s, cw::PadButton::X);
    padTap(s, cw::PadButton::A);  // yes to the hint's question
    EXPECT_TRUE(s.engine().runUntil([] { return !LevelHint::control->hintCells().empty(); }, 600)) << "no hint";
    // Start is Escape: back to the menu.
    padTap(s, cw::PadButton::Start);
    // The control pointer is null once the level scene has gone. PlayScene::lc() dereferences it
    // and must not be called after this.
    EXPECT_TRUE(s.engine().runUntil([] { return !LevelControl::control; }, 600));
}

TEST(Gamepad, AConfirmsTheNextLevelOnTheCompletedPanel) {
    // One push to the right completes either map. Both numbers belong to the same pack text, so
    // the second level is there to go on to.
    PlayScene s({{1, {"#####", "#@$.#", "#####"}}, {2, {"#####", "#@$.#", "#####"}}});
    s.start(1);
    padTap(s, cw::PadButton::DpadRight);
    ASSERT_TRUE(s.engine().runUntil([&] { return s.object("Msg_LevelCompleted") != nullptr; }, 1000));
    padTap(s, cw::PadButton::A);
    s.waitForBuild();
    EXPECT_EQ(s.lc().currentLevel, 2);
}

TEST(EscapeKey, ClosesTheOpenPanelBeforeLeaving) {
    PlayScene s({{1, kCorridor}});
    s.start(1);
    s.click("ButtonSettings");
    ASSERT_NE(s.object("GameSettings"), nullptr);
    s.tap(Key::Escape);
    // The lookup by name finds active objects only, so null here means closed, not destroyed.
    EXPECT_EQ(s.object("GameSettings"), nullptr);
    EXPECT_TRUE(LevelControl::control);
    s.tap(Key::Escape);
    EXPECT_TRUE(s.engine().runUntil([] { return !LevelControl::control; }, 600));
}

}  // namespace

// ---- keys on the level screen's popups --------------------------------------------------------------

namespace {

bool showing(const cw::Ref<SettingsPopup>& popup) {
    // Tests the whole chain of parents: a popup that is switched on under a hidden parent does not
    // count as showing.
    return popup && popup->gameObject()->activeInHierarchy();
}

TEST(PopupKeys, EnterConfirmsAndEscapeOrBackspaceAnswersForTheTopmostPopup) {
    // Stands in for opening web addresses: it reports success and opens nothing, so rating in a
    // test starts no browser.
    cw::Platform::setUrlHandler([](const std::string&) { return true; });
    struct Case {
        const char* name;
        std::function<void(PlayScene&, UI_Level&)> open;
        Key key;
        std::function<void(PlayScene&, UI_Level&)> expect;
    };
    const Case cases[] = {
        {"auto-solve offer, Enter: the solution plays",
         [](PlayScene&, UI_Level& d) { d.Msg_Confirm->Open(); }, Key::Enter,
         [](PlayScene& s, UI_Level& d) {
             EXPECT_FALSE(showing(d.Msg_Confirm));
             EXPECT_TRUE(s.lc().IsAutoSolving);
         }},
        {"auto-solve offer, Escape: closes and nothing else",
         [](PlayScene&, UI_Level& d) { d.Msg_Confirm->Open(); }, Key::Escape,
         [](PlayScene& s, UI_Level& d) {
             EXPECT_FALSE(showing(d.Msg_Confirm));
             EXPECT_FALSE(s.lc().IsAutoSolving);
             EXPECT_TRUE(LevelControl::control) << "still on the level";
         }},
        {"rate offer, Enter: rates",
         [](PlayScene&, UI_Level& d) { d.Msg_RateConfirm->Open(); }, Key::Enter,
         [](PlayScene& s, UI_Level& d) {
             EXPECT_FALSE(showing(d.Msg_RateConfirm));
             EXPECT_EQ(s.lc().israte, 1);
         }},
        {"rate offer, Backspace (pad B): closes instead of undoing",
         [](PlayScene& s, UI_Level& d) {
             // The step gives Backspace something to undo. If the key got past the popup, the
             // history would come out empty instead of L.
             s.play("l");
             d.Msg_RateConfirm->Open();
         },
         Key::Backspace,
         [](PlayScene& s, UI_Level& d) {
             EXPECT_FALSE(showing(d.Msg_RateConfirm));
             EXPECT_EQ(s.lc().StepsHistory, "L");
             EXPECT_EQ(s.lc().israte, 0);
         }},
        {"reward over the no-diamond message, Escape: only the reward closes",
         [](PlayScene&, UI_Level& d) {
             d.Msg_NoDiamond->Open();
             // Opened last, so it lies on top and is the one that must take the key.
             d.Msg_VideoCompleted->Open();
         },
         Key::Escape,
         [](PlayScene&, UI_Level& d) {
             EXPECT_FALSE(showing(d.Msg_VideoCompleted));
             EXPECT_TRUE(showing(d.Msg_NoDiamond));
         }},
        {"reward, Enter: closes (it has no buttons)",
         [](PlayScene&, UI_Level& d) { d.Msg_VideoCompleted->Open(); }, Key::Enter,
         [](PlayScene&, UI_Level& d) { EXPECT_FALSE(showing(d.Msg_VideoCompleted)); }},
        {"settings panel, Escape: closes, and its button opens it again at one press",
         [](PlayScene& s, UI_Level&) { s.click("ButtonSettings"); }, Key::Escape,
         [](PlayScene& s, UI_Level& d) {
             EXPECT_FALSE(showing(d.GameSettings));
             // A single press must do: if Escape hid the panel but left the button believing it
             // open, this press would only close it again.
             s.click("ButtonSettings");
             EXPECT_TRUE(showing(d.GameSettings));
         }},
        {"no-solution message, Escape: closes",
         [](PlayScene&, UI_Level&) { LevelHint::control->Msg_NoSolution->Open(); }, Key::Escape,
         [](PlayScene&, UI_Level&) { EXPECT_FALSE(showing(LevelHint::control->Msg_NoSolution)); }},
        {"completed level, Escape: back to the level page",
         [](PlayScene& s, UI_Level& d) {
             s.play("r");
             // The key may only come once the panel is up, since without it Escape would be
             // answered by the level itself.
             ASSERT_TRUE(s.engine().runUntil([&] { return showing(d.Msg_LevelCompleted); }, 1000));
         },
         Key::Escape,
         [](PlayScene& s, UI_Level&) {
             EXPECT_TRUE(s.engine().runUntil([] { return !LevelControl::control; }, 600));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new scene, so no popup, step or rating carries over. The display is
        // fetched after the start because it belongs to that scene.
        PlayScene s({{1, {"######", "# @$.#", "######"}}});
        s.start(1);
        UI_Level& display = *UI_Level::control;
        c.open(s, display);
        s.engine().frame();
        s.tap(c.key);
        c.expect(s, display);
    }
    // The handler is shared by the whole process, so it is reset for the tests that run later.
    cw::Platform::setUrlHandler(nullptr);
}

}  // namespace
