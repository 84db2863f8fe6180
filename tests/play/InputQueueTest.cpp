// Every press counts: keys, pad taps and undos typed during a glide are all played in order, a held
// arrow, pad arrow or undo goes on at the glide's pace, at 10, 60 and 144 frames a second; nothing
// reaches the level behind an open popup or advert; the move speed changes nothing but the pace.
#include <gtest/gtest.h>

#include <fstream>

#include "../display/DisplayFixture.h"
#include "PlayFixture.h"
#include "frontend/SettingsPopup.h"
#include "play/LevelHint.h"
#include "play/PlayResume.h"
#include "play/UI_Level.h"
#include "puzzle/ProgressRecord.h"
#include "ui/Widgets.h"

namespace {

using cw::Input;
using cw::Key;
using cw::Vec2;
using playtest::PlayScene;

// The worker stands in column 1 with free floor up to column 14. No test here takes it further
// than column 9, so a missing step is never the wall's doing.
const std::vector<std::string> kLongCorridor = {"################", "#@             #", "################"};
constexpr double kFrameRates[] = {10.0, 60.0, 144.0};

/// Runs frames for `seconds` of game time.
void runFor(PlayScene& s, double seconds, double fps) {
    // Rounds to the nearest frame count: 0.03 s is 2 frames at 60 a second and 0 at 10, which the
    // loop below raises to one. `fps` has to match the frame time the scene was built with, or
    // `seconds` is no longer game time.
    const int frames = static_cast<int>(seconds * fps + 0.5);
    for (int i = 0; i < std::max(frames, 1); ++i) s.engine().frame();
}

/// Keys typed `gap` seconds apart, each held for half the gap (at least one frame).
void type(PlayScene& s, const std::vector<Key>& keys, double gap, double fps) {
    // A key takes at least two frames, so at 10 frames a second a gap of 0.06 s stretches to 0.2
    // s, still shorter than a glide.
    for (Key k : keys) {
        Input::injectKeyDown(k);
        runFor(s, gap / 2, fps);
        // The key goes up before the next one goes down, so a run of the same key arrives as
        // separate presses and not as one long hold.
        Input::injectKeyUp(k);
        runFor(s, gap / 2, fps);
    }
}

bool idle(PlayScene& s) {
    return s.settled() && !s.worker().stepsPending();
}

Vec2 centreOf(PlayScene& s, const std::string& name) {
    // Lays everything out first, so that the rectangle read below is the current one even when no
    // frame has run since the last change.
    cw::RectTransform::layoutAll();
    const cw::Rect r = s.object(name)->getComponent<cw::RectTransform>()->screenRect();
    return Vec2(r.x + r.width / 2, r.y + r.height / 2);
}

TEST(EveryPress, TypedArrowsAndUndosDuringGlidesAreAllPlayedInOrder) {
    for (double fps : kFrameRates) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        PlayScene s({{1, kLongCorridor}}, 1.0 / fps);
        s.start(1);
        // Five arrows 60 ms apart: five steps, where a glide takes a third of a second.
        type(s, std::vector<Key>(5, Key::Right), 0.06, fps);
        // Guards the set-up: if all five steps had been counted by now, nothing would have been
        // waiting and the order check below would prove little.
        EXPECT_LT(s.lc().Steps, 5) << "the keys came faster than the glides";
        ASSERT_TRUE(s.engine().runUntil([&] { return idle(s); }, 3000));
        EXPECT_EQ(s.lc().StepsHistory, "RRRRR");
        EXPECT_TRUE(playtest::near(s.workerPosition(), s.cell(1, 6)));

        // Mixed directions keep their order.
        type(s, {Key::Right, Key::Right, Key::Left, Key::Right}, 0.05, fps);
        ASSERT_TRUE(s.engine().runUntil([&] { return idle(s); }, 3000));
        EXPECT_EQ(s.lc().StepsHistory, "RRRRRRRLR");

        // Twelve quick undos take back all nine moves and then stop.
        type(s, std::vector<Key>(12, Key::U), 0.04, fps);
        ASSERT_TRUE(s.engine().runUntil([&] { return idle(s); }, 3000));
        // Three of the twelve undos find no move left; the count must stay at 0 and the worker in
        // its first cell.
        EXPECT_EQ(s.lc().Steps, 0);
        EXPECT_TRUE(playtest::near(s.workerPosition(), s.cell(1, 1)));

        // An undo drops the moves still waiting, not the one under way.
        type(s, {Key::Right, Key::Right, Key::Right}, 0.03, fps);
        Input::injectKeyDown(Key::U);
        s.engine().frame();
        // Read after one frame with the undo key down. If one of the three moves had begun, this
        // is 1 and the final count 0; were the two waiting moves still played, the final count
        // would be higher.
        const int started = s.lc().Steps;  // what was under way when the undo came
        Input::injectKeyUp(Key::U);
        ASSERT_TRUE(s.engine().runUntil([&] { return idle(s); }, 3000));
        EXPECT_EQ(s.lc().Steps, started - 1);
    }
}

TEST(EveryPress, PadTapsDuringAGlideAreQueuedLikeKeys) {
    for (double fps : kFrameRates) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        PlayScene s({{1, kLongCorridor}}, 1.0 / fps);
        s.start(1);
        const Vec2 right = centreOf(s, "PadRight");
        for (int i = 0; i < 4; ++i) {
            // Press and release share one point, as in a tap. At 60 frames a second each half
            // lasts 2 frames, so all four taps are over in about 0.27 s, within the first glide.
            Input::injectMouseButton(0, true, right);
            runFor(s, 0.03, fps);
            Input::injectMouseButton(0, false, right);
            runFor(s, 0.03, fps);
        }
        ASSERT_TRUE(s.engine().runUntil([&] { return idle(s); }, 3000));
        EXPECT_EQ(s.lc().StepsHistory, "RRRR");
    }
}

TEST(EveryPress, HeldArrowPadArrowDpadAndUndoGoOnAtTheGlidesPace) {
    // 1.5 s held: a step of a third of a second each, four or five of them.
    struct Hold {
        const char* what;
        // Called with true to press and with false to let go. The scene is passed because the pad
        // arrow needs the button's place on the screen.
        std::function<void(PlayScene&, bool)> press;
    };
    const Hold holds[] = {
        {"arrow key",
         [](PlayScene&, bool down) {
             down ? Input::injectKeyDown(Key::Right) : Input::injectKeyUp(Key::Right);
         }},
        {"pad arrow",
         [](PlayScene& s, bool down) { Input::injectMouseButton(0, down, centreOf(s, "PadRight")); }},
        {"gamepad d-pad",
         [](PlayScene&, bool down) { Input::injectPadButton(cw::PadButton::DpadRight, down); }},
    };
    for (double fps : kFrameRates)
        for (const Hold& h : holds) {
            SCOPED_TRACE(std::string(h.what) + " at " + std::to_string(fps) + " fps");
            PlayScene s({{1, kLongCorridor}}, 1.0 / fps);
            s.start(1);
            h.press(s, true);
            runFor(s, 1.5, fps);
            h.press(s, false);
            ASSERT_TRUE(s.engine().runUntil([&] { return idle(s); }, 3000));
            // 1.5 s divided by a third of a second is 4.5, so four steps fit in whole and a fifth
            // may have begun. Fewer would mean pauses between steps, more would mean steps piled
            // up in the queue during the hold.
            EXPECT_GE(s.lc().Steps, 4);
            EXPECT_LE(s.lc().Steps, 5);
            EXPECT_EQ(s.lc().StepsHistory, std::string(s.lc().Steps, 'R'));

            // A short press is one step, even at the fast pace.
            const int before = s.lc().Steps;
            h.press(s, true);
            runFor(s, 0.15, fps);
            h.press(s, false);
            ASSERT_TRUE(s.engine().runUntil([&] { return idle(s); }, 3000));
            EXPECT_EQ(s.lc().Steps, before + 1);
        }
    for (double fps : kFrameRates)
        for (bool button : {false, true}) {
            SCOPED_TRACE(std::string(button ? "undo button" : "undo key") + " at " + std::to_string(fps) +
                         " fps");
            PlayScene s({{1, kLongCorridor}}, 1.0 / fps);
            s.start(1);
            // Eight moves are more than the five undos the hold can reach, so the history cannot
            // run out and hide a pace that is too fast.
            s.play("rrrrrrrr");
            if (button)
                Input::injectMouseButton(0, true, centreOf(s, "ButtonUndo"));
            else
                Input::injectKeyDown(Key::U);
            runFor(s, 1.5, fps);
            if (button)
                Input::injectMouseButton(0, false, centreOf(s, "ButtonUndo"));
            else
                Input::injectKeyUp(Key::U);
            ASSERT_TRUE(s.engine().runUntil([&] { return idle(s); }, 3000));
            EXPECT_GE(8 - s.lc().Steps, 4);
            EXPECT_LE(8 - s.lc().Steps, 5);
        }
}

TEST(EveryPress, ANewLevelRestartOrLockForgetsTheQueue) {
    PlayScene s({{1, kLongCorridor}});
    s.start(1);
    type(s, {Key::Right, Key::Right, Key::Right}, 0.02, 60);
    // Without a waiting step here, the restart would have nothing to forget and the zero below
    // would pass for the wrong reason.
    ASSERT_FALSE(s.worker().queuedSteps.empty());
    s.duringFrame([] { LevelControl::control->RestartLevel(); });
    ASSERT_TRUE(s.engine().runUntil([&] { return idle(s); }, 3000));
    EXPECT_EQ(s.lc().Steps, 0);
    type(s, {Key::Right, Key::Right, Key::Right}, 0.02, 60);
    // The restart emptied the queue, hence the second round of typing. The check follows directly,
    // with no further frames run in which the steps could simply be played off.
    s.duringFrame([] { LevelControl::control->lockControlPad = true; });
    EXPECT_TRUE(s.worker().queuedSteps.empty());
}

// ---- popups and adverts -----------------------------------------------------------------------------

bool showing(const cw::Ref<SettingsPopup>& popup) {
    return popup && popup->gameObject()->activeInHierarchy();
}

TEST(CoveredScreen, NoKeyOrPressReachesTheLevelBehindAnOpenPopup) {
    const std::vector<std::string> room = {"#######", "#@ $ .#", "#     #", "#######"};
    struct Case {
        const char* name;
        std::function<cw::Ref<SettingsPopup>(UI_Level&)> open;
    };
    const Case cases[] = {
        {"settings panel",
         [](UI_Level& d) {
             d.OpenSettings();
             return d.GameSettings;
         }},
        {"no-diamond message",
         [](UI_Level& d) {
             d.Msg_NoDiamond->Open();
             return d.Msg_NoDiamond;
         }},
        {"auto-solve offer",
         [](UI_Level& d) {
             d.Msg_Confirm->Open();
             return d.Msg_Confirm;
         }},
        {"rate offer",
         [](UI_Level& d) {
             d.Msg_RateConfirm->Open();
             return d.Msg_RateConfirm;
         }},
        {"reward message",
         [](UI_Level& d) {
             d.Msg_VideoCompleted->Open();
             return d.Msg_VideoCompleted;
         }},
        {"resume offer",
         [](UI_Level&) {
             PlayResume::control->ResumeOffer->Open();
             return PlayResume::control->ResumeOffer;
         }},
        {"no-solution message",
         [](UI_Level&) {
             LevelHint::control->Msg_NoSolution->Open();
             return LevelHint::control->Msg_NoSolution;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayScene s({{1, room}});
        s.start(1);
        // Puts the worker in column 2, right beside the box in column 3. Right would now push,
        // Down and Left would walk and U would take the R back, so each of these keys would change
        // the history if it got through alone.
        s.play("r");
        cw::Ref<SettingsPopup> popup;
        s.duringFrame([&] { popup = c.open(*UI_Level::control); });
        ASSERT_TRUE(showing(popup));
        for (Key k : {Key::Right, Key::Down, Key::Left, Key::U, Key::Z, Key::Y, Key::H}) s.tap(k);
        Input::injectKeyDown(Key::Left);  // held, too
        runFor(s, 1.0, 60);
        Input::injectKeyUp(Key::Left);
        s.click("PadRight");  // under the popup's veil
        // Gives a press that was wrongly queued time to be played before the checks look.
        runFor(s, 1.0, 60);
        EXPECT_EQ(s.lc().StepsHistory, "R") << "a key or press moved the worker behind the popup";
        EXPECT_TRUE(showing(popup));
        EXPECT_TRUE(LevelHint::control->hintCells().empty());
        EXPECT_TRUE(LevelControl::control) << "still on the level";
    }
}

TEST(CoveredScreen, AnAdvertCardTakesNoKeyFromThePlayScene) {
    PlayScene s({{1, {"#######", "#@ $ .#", "#     #", "#######"}}});
    displaytest::WithAdverts ads(s);
    s.start(1);
    ads.answerAll();
    s.duringFrame([] { AdControl::control->showOvexAd(); });
    ads.answerAll();
    ASSERT_EQ(ads.service().card(), cw::ads::LocalAdService::CardKind::Interstitial);
    for (Key k : {Key::Right, Key::Down, Key::U, Key::Escape, Key::Enter, Key::Backspace, Key::N}) s.tap(k);
    runFor(s, 1.0, 60);
    EXPECT_EQ(s.lc().Steps, 0) << "arrows pushed a box under the card";
    EXPECT_TRUE(LevelControl::control) << "Escape left the level under the card";
    ads.service().closeCard();
    s.engine().frame();
    s.tap(Key::Right);
    s.settle();
    // A single R also shows that the arrows tapped under the card were dropped, not kept for
    // later.
    EXPECT_EQ(s.lc().StepsHistory, "R") << "the keys come back once the card is closed";
}

// ---- the move speed ---------------------------------------------------------------------------------

TEST(MoveSpeed, CompletionCountersAndSaveAreTheSameAtEverySpeed) {
    const std::vector<std::string> level = {"######", "#@$ .#", "# $ .#", "######"};
    std::vector<uint8_t> firstSave;
    for (auto speed : {Settings::MoveSpeed::Normal, Settings::MoveSpeed::Fast, Settings::MoveSpeed::Instant})
        for (double fps : {10.0, 144.0}) {
            SCOPED_TRACE("speed " + std::to_string(static_cast<int>(speed)) + " at " + std::to_string(fps));
            PlayScene s({{1, level, "RRLLDRR"}}, 1.0 / fps);
            s.start(1);
            Settings::control->moveSpeed = speed;
            // The whole solution typed at once, with a wrong move taken back on the way (an undo drops
            // the moves still waiting, so it comes once they are played).
            auto keysOf = [](const std::string& letters) {
                // A letter other than R, L, U or D becomes the U key, which undoes. So 'z' stands
                // for an undo, while 'U' is the up arrow.
                std::vector<Key> keys;
                for (char c : letters)
                    keys.push_back(c == 'R'   ? Key::Right
                                   : c == 'L' ? Key::Left
                                   : c == 'U' ? Key::Up
                                   : c == 'D' ? Key::Down
                                              : Key::U);
                return keys;
            };
            // These are played as S, S and L. The 'z' typed next removes the L and LLDRR follows:
            // 3 - 1 + 5 = 7 steps.
            type(s, keysOf("RRL"), 0.02, fps);
            ASSERT_TRUE(s.engine().runUntil([&] { return idle(s); }, 3000));
            type(s, keysOf("zLLDRR"), 0.02, fps);
            ASSERT_TRUE(s.engine().runUntil([&] { return !s.worker().RunCompleted; }, 6000));
            // S is the history letter of a push to the right. The first two bring the upper box
            // from column 2 to the target in column 4, LLD walks back and down, and the last two
            // do the same for the lower box.
            EXPECT_EQ(s.lc().StepsHistory, "SSLLDSS");
            EXPECT_EQ(s.lc().levelBestSteps2[0], 7);
            EXPECT_EQ(s.lc().Completed, s.lc().Targets);
            // Binary mode, since the bytes are compared and must not pass through newline
            // translation.
            std::ifstream in(cw::puzzle::progressFilePath(s.dataDir()), std::ios::binary);
            const std::vector<uint8_t> save((std::istreambuf_iterator<char>(in)), {});
            // The first of the six runs supplies the bytes; the five after it must match them
            // exactly.
            if (firstSave.empty())
                firstSave = save;
            else
                EXPECT_EQ(save, firstSave);

            // The automatic solve follows the speed and ends the same way.
            s.duringFrame([] { LevelControl::control->RestartLevel(); });
            s.duringFrame([] { LevelControl::control->AutoSolving(); });
            ASSERT_TRUE(s.engine().runUntil([&] { return !s.worker().RunCompleted; }, 2000))
                << s.lc().StepsHistory << " " << s.lc().Completed << "/" << s.lc().Targets;
            // The pushes read S although the solution given to the scene writes them R: the
            // history records what each step did and is not a copy of the solution.
            EXPECT_EQ(s.lc().StepsHistory, "SSLLDSS");
        }
}

}  // namespace
