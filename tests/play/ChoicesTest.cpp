// The player's choices outlive the run: sound, music, deadlock marks, the move speed and the language
// are read back by the next run's settings object; the language choice changes every text of the
// level screen at once and can go back to the device's language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Device.h"
#include "PlayFixture.h"
#include "frontend/PlayerChoices.h"
#include "frontend/SettingsPopup.h"
#include "play/LevelHint.h"
#include "play/UI_Level.h"
#include "ui/Widgets.h"

namespace {

using cw::frontend::PlayerChoices;
using playtest::PlayScene;
using playtest::textOf;

// Decoding is all or nothing: a text with a missing field, an unknown speed or language, or a
// number where a switch belongs gives no choices at all. The last three bad texts are complete but
// for one wrong value, so each refusal points at that value.
TEST(PlayerChoices, TheFileFormRoundTripsAndRefusesWhatItDoesNotKnow) {
    const PlayerChoices c{false, true, false, 2, "Japanese"};
    const auto back = PlayerChoices::decode(c.encode());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, c);
    for (const char* bad : {"", "{}", R"({"format":"cratewise-settings","version":1})",
                            R"({"format":"cratewise-settings","version":1,"sound":true,"music":true,"deadlockMarks":true,"speed":"warp","language":""})",
                            R"({"format":"cratewise-settings","version":1,"sound":true,"music":true,"deadlockMarks":true,"speed":"fast","language":"Klingon"})",
                            R"({"format":"cratewise-settings","version":1,"sound":1,"music":true,"deadlockMarks":true,"speed":"fast","language":""})"})
        EXPECT_FALSE(PlayerChoices::decode(bad)) << bad;
}

TEST(PlayerChoices, TheNextRunReadsTheSwitchesTheSpeedAndTheLanguageBack) {
    // Declared before both scenes, so the directory outlives them and carries the file from the
    // first run to the second.
    cwtest::TempDir data;
    cw::EngineConfig config;
    config.persistentDir = data.str();
    {
        // The inner block ends this run before the next scene is built.
        PlayScene s({{1, {"#####", "#@$.#", "#####"}}}, 1.0 / 60.0, config);
        s.start(1, true);
        s.click("ButtonSettings");
        // One click each turns sound and marks off, while music is left alone; its staying on in
        // the next run shows that the switches are stored apart.
        s.click("SoundSwitch");
        s.click("MarksSwitch");
        s.click("SpeedChoice");
        s.click("SpeedChoice");  // normal, fast, at once
        // The empty choice comes first, so click 1 gives English and click 7 Russian; a language
        // added before Russian changes this count.
        for (int i = 0; i < 7; ++i) s.click("LanguageChoice");  // the device's, English ... Russian
        EXPECT_FALSE(Settings::control->IsSoundEnable);
        EXPECT_FALSE(Settings::control->ShowDeadlockMarks);
        EXPECT_EQ(Settings::control->moveSpeed, Settings::MoveSpeed::Instant);
        EXPECT_EQ(Settings::control->LanguageChoice, "Russian");
        // Checked while the first run is still alive: the file is written when a choice changes,
        // not at shutdown.
        EXPECT_TRUE(std::filesystem::exists(cw::frontend::choicesFilePath(data.str())));
    }
    PlayScene next({{1, {"#####", "#@$.#", "#####"}}}, 1.0 / 60.0, config);
    // No frame runs between adding the component and the checks, so the stored choices must be
    // read while it is being added.
    auto* settings = next.engine().persistentScene().createObject("Settings")->addComponent<Settings>();
    EXPECT_FALSE(settings->IsSoundEnable);
    EXPECT_TRUE(settings->IsMusicEnable);
    EXPECT_FALSE(settings->ShowDeadlockMarks);
    EXPECT_EQ(settings->moveSpeed, Settings::MoveSpeed::Instant);
    EXPECT_EQ(settings->LanguageChoice, "Russian");
    EXPECT_EQ(Settings::getExtraText(cw::wording::Extra::MovesCaption), "Ходы");
}

TEST(LanguageChoice, EveryTextOfTheLevelScreenFollowsItAndTheDevicesComesBack) {
    // Pins the device's language, so that the English texts expected below don't depend on the
    // machine.
    cw::Device::setLanguageOverride("en");
    PlayScene s({{1, {"#####", "#@$.#", "#####"}}});
    s.start(1);
    s.click("ButtonSettings");
    s.engine().frame();
    EXPECT_EQ(textOf("StepCount", "Caption"), "Moves");
    EXPECT_EQ(textOf("SpeedChoiceLabel"), "Speed");
    // An empty LanguageChoice means the device's language and is shown as this word.
    EXPECT_EQ(textOf("LanguageChoice", "Text"), "Device");
    for (int i = 0; i < 8; ++i) s.click("LanguageChoice");  // ... Russian, Japanese
    s.engine().frame();
    EXPECT_EQ(Settings::control->LanguageChoice, "Japanese");
    EXPECT_EQ(textOf("StepCount", "Caption"), "手数");
    EXPECT_EQ(textOf("SpeedChoiceLabel"), "速さ");
    EXPECT_EQ(textOf("LanguageChoice", "Text"), "日本語");
    // The panel has not been opened, yet its text must follow. The second check is needed because
    // equality alone would also hold if both sides had stayed English.
    EXPECT_EQ(UI_Level::control->Msg_CompletedText->text,
              Settings::getWording(cw::wording::kLevelCompleted));
    EXPECT_NE(UI_Level::control->Msg_CompletedText->text, "Level completed");
    // The choices form a ring of 12: 8 clicks reached Japanese, and 4 more come back to the empty
    // choice.
    for (int i = 0; i < 4; ++i) s.click("LanguageChoice");  // ... Chinese twice, then the device's
    s.engine().frame();
    EXPECT_EQ(Settings::control->LanguageChoice, "");
    EXPECT_EQ(textOf("StepCount", "Caption"), "Moves");
    EXPECT_EQ(textOf("LanguageChoice", "Text"), "Device");
    cw::Device::clearOverrides();
}

TEST(HintOffer, TheHintAsksBeforeItSpendsADiamond) {
    PlayScene s({{1, {"#######", "#@ $ .#", "#     #", "#######"}}});
    s.start(1);
    const int coins = s.lc().coins;
    s.tap(cw::Key::H);
    ASSERT_TRUE(LevelHint::control->Msg_HintConfirm->gameObject()->activeSelf()) << "no question";
    EXPECT_FALSE(LevelHint::control->searching());
    s.tap(cw::Key::Escape);  // no: nothing spent, nothing shown
    // Half a second of frames gives a search started by mistake time to show its cells or take its
    // price.
    s.engine().runFor(0.5);
    EXPECT_FALSE(LevelHint::control->Msg_HintConfirm->gameObject()->activeSelf());
    EXPECT_TRUE(LevelHint::control->hintCells().empty());
    EXPECT_EQ(s.lc().coins, coins);
    s.click("ButtonHint");
    s.tap(cw::Key::Enter);  // yes
    ASSERT_TRUE(s.engine().runUntil([] { return !LevelHint::control->hintCells().empty(); }, 600));
    EXPECT_EQ(s.lc().coins, coins - LevelHint::control->hintPrice);
}

TEST(KeyList, F1OrQuestionMarkShowsTheKeysAndNothingMovesUnderIt) {
    for (cw::Key key : {cw::Key::F1, cw::Key::Slash}) {
        // A fresh scene for each key, so Steps counts from 0 both times.
        PlayScene s({{1, {"#######", "#@ $ .#", "#######"}}});
        s.start(1);
        s.tap(key);
        ASSERT_TRUE(UI_Level::control->Msg_Keys->gameObject()->activeSelf());
        s.tap(cw::Key::Right);
        s.engine().runFor(0.5);
        EXPECT_EQ(s.lc().Steps, 0);
        s.tap(key);
        EXPECT_FALSE(UI_Level::control->Msg_Keys->gameObject()->activeSelf());
        // The same key press now counts a step, which proves that the open list held the first one
        // back and not a wall.
        s.tap(cw::Key::Right);
        s.settle();
        EXPECT_EQ(s.lc().Steps, 1);
    }
}

}  // namespace
