// The level display: its set-up in every language, the title and counters, the level-completed popup
// with its stars and bonus mark, the pack totals, the settings panel, the music and sound switches,
// and rating.
#include "DisplayFixture.h"
#include "audio/AudioSource.h"
#include "frontend/Wording.h"
#include "puzzle/ProgressRecord.h"

using namespace cw;
using displaytest::display;
using displaytest::isOpen;
using displaytest::shown;
using playtest::FixtureLevel;
using playtest::PlayScene;

namespace {

// The worker walks left and back as often as asked, then one push solves the level.
const FixtureLevel kDetours{1, {"########", "#   @$.#", "########"}, "R"};

// Reads the live display, so a scene must have been started first.
std::vector<Ref<SettingsPopup>> allPopups() {
    UI_Level& d = display();
    return {d.GameSettings,       d.Msg_NoDiamond,      d.Msg_Confirm,
            d.Msg_LevelCompleted, d.Msg_VideoCompleted, d.Msg_RateConfirm};
}

}  // namespace

TEST(LevelDisplay, SetUpClosesEverythingAndTakesTextsAndPicturesFromTheWording) {
    const struct {
        const char* lang;
        const char* picture;
    } cases[] = {
        {"en", "English-Auto-Solving"}, {"ja", "Japanese-Auto-Solving"}, {"zh-Hant", "Chinese-Auto-Solving"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        EngineConfig config;
        // The language has to be in the configuration before the scene is constructed with it, so
        // each case gets a scene of its own.
        config.device.language = c.lang;
        PlayScene s({{12, {"######", "#@$ .#", "######"}}}, 1.0 / 60.0, config);
        s.start(12);
        UI_Level& d = display();
        for (const auto& popup : allPopups()) EXPECT_FALSE(isOpen(popup)) << popup->gameObject()->name;
        EXPECT_FALSE(shown(d.DiamondPlusOne));
        EXPECT_FALSE(d.flagIsSettingOpen);

        const std::pair<const Ref<UIText>*, int> texts[] = {
            {&d.Msg_WatchText, wording::kWatchVideoOffer}, {&d.Msg_EnrnText, wording::kEarnedLeadIn},
            {&d.Msg_CompletedText, wording::kLevelCompleted}, {&d.Msg_Needs, wording::kNeedsLeadIn},
            {&d.Msg_Spend, wording::kSpendLeadIn}, {&d.msg_rate, wording::kRateOffer}};
        for (const auto& [text, index] : texts) {
            ASSERT_TRUE(*text);
            EXPECT_EQ((*text)->text, Settings::getWording(index)) << "wording " << index;
            // Without this, a missing wording could pass above as two equal empty strings.
            EXPECT_FALSE((*text)->text.empty());
        }
        for (const auto& holder : {d.AutoSolvingImage, d.AutoSolvingImage2})
            EXPECT_EQ(holder->getComponent<UIImage>()->picture.name(), c.picture);

        s.engine().frame();
        EXPECT_EQ(d.Title->text, "L 12");
        EXPECT_EQ(d.CompletedCountText->text, "0/1");
        EXPECT_EQ(d.StepsText->text, "0");
        EXPECT_EQ(s.lc().CoinText->text, "10");
    }
}

TEST(LevelDisplay, CountersFollowEveryStepAndTheCoinsEveryFrame) {
    // The starred box already stands on its target, which gives 1 of 2 from the start. The first
    // step walks and the second pushes the other box one cell, still short of its target, so the
    // level stays unsolved when the step is undone.
    PlayScene s({{1, {"########", "#@ $ .*#", "########"}}});
    s.start(1);
    s.engine().frame();
    EXPECT_EQ(display().CompletedCountText->text, "1/2");
    s.play("rr");
    EXPECT_EQ(display().StepsText->text, "2");
    // Written straight to the field, so the text can change only if the frame reads the coins
    // again.
    s.lc().coins = 37;
    s.engine().frame();
    EXPECT_EQ(s.lc().CoinText->text, "37");
    s.lc().Undo();
    s.settle();
    EXPECT_EQ(display().StepsText->text, "1");
}

TEST(LevelDisplay, CompletedPopupShowsStepsReferenceStarsAndTheBonusMark) {
    // The stars depend on the steps relative to the reference: 5 against 5 gives three stars and
    // the bonus, 11 against 10 (1.1 times) two, 7 against 5 (1.4 times) one, and 9 against 5 (1.8
    // times) none.
    const struct {
        int detours, reference, stars;
        bool bonus;
    } cases[] = {{2, 5, 3, true}, {5, 10, 2, false}, {3, 5, 1, false}, {4, 5, 0, false}};
    for (const auto& c : cases) {
        // Each detour is one step left and one back, and the last push adds one: 2 detours make 2
        // * 2 + 1 = 5 steps.
        const int steps = 2 * c.detours + 1;
        SCOPED_TRACE(std::to_string(steps) + " steps against " + std::to_string(c.reference));
        PlayScene s({kDetours, {2, {"#####", "#@$.#", "#####"}}});
        s.start(1);
        // Entry 0 belongs to level 1. It is set after the start and before the solving push, so
        // the rating meets this value.
        s.lc().OriginalLevelBestMove2[0] = c.reference;
        for (int i = 0; i < c.detours; ++i) s.play("lr");
        s.play("r");
        ASSERT_FALSE(s.worker().RunCompleted);
        // The two runs close in on the opening: still shut after 3.4 s, open by 3.6 s.
        s.engine().runFor(3.4);
        EXPECT_FALSE(isOpen(display().Msg_LevelCompleted)) << "opens after the dance";
        s.engine().runFor(0.2);
        ASSERT_TRUE(isOpen(display().Msg_LevelCompleted));
        EXPECT_EQ(display().LevelCompletedText->text, std::to_string(steps));
        EXPECT_EQ(display().BestStepsText->text, std::to_string(c.reference));
        // The order matters, since the number of stars is the index.
        const Picture rows[] = {display().NoStar, display().OneStar, display().TwoStars,
                                display().ThreeStars};
        EXPECT_EQ(find("StarsImage")->getComponent<UIImage>()->picture, rows[c.stars]);
        EXPECT_EQ(shown(display().DiamondPlusOne), c.bonus);

        // The next level closes the popup and hides the mark.
        s.tap(Key::N);
        s.waitForBuild();
        EXPECT_EQ(s.lc().currentLevel, 2);
        EXPECT_FALSE(isOpen(display().Msg_LevelCompleted));
        EXPECT_FALSE(shown(display().DiamondPlusOne));
        EXPECT_EQ(display().Title->text, "L 2");
    }
}

TEST(LevelDisplay, PackTotalsAddStepsAndStarsOfEveryOpenLevel) {
    PlayScene s({{1, {"#####", "#@$.#", "#####"}}});
    auto record = puzzle::newProgressValues();
    record.levelBestSteps2[0] = 12, record.levelStars2[0] = 3;
    record.levelBestSteps2[1] = 30, record.levelStars2[1] = 1;
    record.levelBestSteps2[2] = 0;   // open, never completed: adds 0 steps and -1 star
    record.levelBestSteps2[3] = -1;  // locked: left out
    record.levelStars2[3] = 2;
    // The record must be on disk before the start, which loads it.
    ASSERT_TRUE(puzzle::saveProgressFile(s.dataDir() + "/game.data", record));
    s.start(1);
    // Levels 1 to 4 are entries 0 to 3 of the record.
    s.lc().WorldStartLevel = 1;
    s.lc().WorldEndLevel = 4;
    s.lc().CaculateChallengeStars();
    // 3 + 1 - 1 = 3 stars and 12 + 30 + 0 = 42 steps. Counting the locked level as well would give
    // 5 stars and 41 steps.
    EXPECT_EQ(display().ChallengeCompletedStarText->text, "3");
    EXPECT_EQ(display().ChallengeCompletedStepsText->text, "42");
}

TEST(LevelDisplay, SettingsButtonOpensThenClosesThePanelWithAClickWhileSoundIsOn) {
    PlayScene s({{1, {"#####", "#@$.#", "#####"}}});
    // The second argument asks for sound, on which the click counts below depend.
    s.start(1, true);
    const AudioSource& click = *s.object("ClickSound")->getComponent<AudioSource>();
    s.click("ButtonSettings");
    EXPECT_TRUE(isOpen(display().GameSettings));
    EXPECT_TRUE(display().flagIsSettingOpen);
    s.click("ButtonSettings");
    EXPECT_FALSE(isOpen(display().GameSettings));
    EXPECT_FALSE(display().flagIsSettingOpen);
    EXPECT_EQ(click.playCount(), 2);
    Settings::control->IsSoundEnable = false;
    s.click("ButtonSettings");
    EXPECT_EQ(click.playCount(), 2);
}

TEST(LevelMusic, EachPackHasItsOwnLoopingClip) {
    // The levels are the first of each pack, 150 apart, so a boundary one level too late would
    // give the previous pack's clip.
    const struct {
        int level;
        const char* clip;
    } cases[] = {{1, "Music1"}, {151, "Music2"}, {301, "Music3"}, {451, "Music4"}, {601, "Music5"}};
    for (const auto& c : cases) {
        PlayScene s({{c.level, {"#####", "#@$.#", "#####"}}});
        s.start(c.level);
        // Just past the 1.5 s that the music waits after the start of a level.
        s.engine().runFor(1.6);
        AudioSource& music = *s.worker().LevelMusic;
        EXPECT_TRUE(music.isPlaying()) << c.level;
        EXPECT_TRUE(music.loop);
        EXPECT_NE(music.clipName().find(c.clip), std::string::npos) << music.clipName();
        EXPECT_GT(music.clip->length(), 60.0);
    }
}

TEST(LevelMusic, SwitchStopsAtOnceStartsAfterOneAndAHalfSecondsAndStaysOffWhenTurnedBack) {
    PlayScene s({{1, {"#####", "#@$.#", "#####"}}, {2, {"#####", "#@$.#", "#####"}}});
    s.start(1);
    AudioSource& music = *s.worker().LevelMusic;
    UIToggle& toggle = *s.lc().enableMusicTog;
    s.engine().runFor(1.0);
    EXPECT_FALSE(music.isPlaying()) << "1.5 s into the level";
    s.engine().runFor(0.6);
    ASSERT_TRUE(music.isPlaying());

    s.duringFrame([&] { toggle.setIsOn(false); });
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(Settings::control->IsMusicEnable);

    // Taken before the switch, so the measured wait covers it whole; the upper bound allows three
    // frames of 1/60 s.
    const double on = s.engine().time();
    s.duringFrame([&] { toggle.setIsOn(true); });
    EXPECT_TRUE(Settings::control->IsMusicEnable);
    ASSERT_TRUE(s.engine().runUntil([&] { return music.isPlaying(); }, 200));
    EXPECT_GE(s.engine().time() - on, 1.5);
    EXPECT_LT(s.engine().time() - on, 1.5 + 3.0 / 60.0);

    // Off again, on and off within the wait: the waiting start finds music off and plays nothing.
    s.duringFrame([&] { toggle.setIsOn(false); });
    s.duringFrame([&] { toggle.setIsOn(true); });
    s.engine().runFor(0.5);
    // Switched off 0.5 s into the wait: the start is still due about 1 s later, and the 2.0 s run
    // below goes past it.
    s.duringFrame([&] { toggle.setIsOn(false); });
    // The count also catches a clip that started and stopped again within the run, which isPlaying
    // alone would miss.
    const int plays = music.playCount();
    s.engine().runFor(2.0);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(music.playCount(), plays);

    // The switch holds into the next level; switched on, the music restarts 1.5 s into it.
    s.lc().NextLevel();
    // 2.0 s is longer than the 1.5 s wait, so silence here means that the switch held.
    s.engine().runFor(2.0);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(toggle.isOn());
    s.duringFrame([&] { toggle.setIsOn(true); });
    s.lc().NextLevel();
    s.engine().runFor(1.4);
    // Taken at 1.4 s, so a higher count at 1.6 s shows a fresh start, where isPlaying alone could
    // report music that was already running.
    const int before = music.playCount();
    s.engine().runFor(0.2);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_GT(music.playCount(), before);
}

TEST(LevelSounds, SoundSwitchGoesToTheSettingsAndSilencesTheLevelSounds) {
    // The box has room for two pushes: the first takes it to the empty cell in silence, the second
    // onto the target with sound, so the count ends at 1 and not 2.
    PlayScene s({{1, {"######", "#@$ .#", "######"}}}, 1.0 / 60.0);
    s.start(1, true);
    UIToggle& toggle = *s.lc().enableSoundTog;
    EXPECT_TRUE(toggle.isOn());
    s.duringFrame([&] { toggle.setIsOn(false); });
    EXPECT_FALSE(Settings::control->IsSoundEnable);
    s.play("r");
    EXPECT_EQ(s.worker().SoundMoveBox->playCount(), 0);
    s.duringFrame([&] { toggle.setIsOn(true); });
    EXPECT_TRUE(Settings::control->IsSoundEnable);
    s.play("r");
    EXPECT_EQ(s.worker().SoundMoveBox->playCount(), 1);
}

TEST(LevelRating, TheOfferPaysFiftyDiamondsOnceWhenTheStorePageOpens) {
    const std::string link = std::string("market://details?id=") + CRATEWISE_PACKAGE_ID;
    {
        // This recorder refuses the link, as if no store were installed. It has to be gone before
        // the next one is made, because its destructor clears the shared URL handler and would cut
        // off the later recorder.
        displaytest::StoreLinks store(false);
        PlayScene s({{1, {"#####", "#@$.#", "#####"}}});
        s.start(1);
        s.lc().Rate();
        EXPECT_EQ(store.links, std::vector<std::string>{link});
        EXPECT_EQ(s.lc().coins, 10) << "no store page, no reward";
        EXPECT_EQ(s.lc().israte, 0);
        EXPECT_TRUE(s.log().contains("No handler opened \"" + link + "\""));
    }
    displaytest::StoreLinks store;
    PlayScene s({{1, {"#####", "#@$.#", "#####"}}});
    s.start(1);
    display().OpenRate();
    EXPECT_TRUE(isOpen(display().Msg_RateConfirm)) << "the offer first";
    EXPECT_TRUE(store.links.empty());
    s.click("ButtonRate");
    EXPECT_FALSE(isOpen(display().Msg_RateConfirm));
    // 10 coins at the start and 50 for the rating.
    EXPECT_EQ(s.lc().coins, 60);
    EXPECT_EQ(s.lc().israte, 1);
    auto saved = puzzle::readProgressFile(s.dataDir() + "/game.data");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->coins, 60);
    EXPECT_EQ(saved->israte, 1);

    // Once rewarded, the button opens the store page directly and pays nothing more.
    display().OpenRate();
    EXPECT_FALSE(isOpen(display().Msg_RateConfirm));
    s.lc().Rate();
    // One link each from the button, from OpenRate and from the direct call of Rate.
    EXPECT_EQ(store.links, (std::vector<std::string>{link, link, link}));
    EXPECT_EQ(s.lc().coins, 60);
}
