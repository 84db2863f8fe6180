// The scene "Start" as the game builds it: the pages and their captions, the banner, the sound switch
// and the click, and the way to a level and back to the level page of its pack.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "Device.h"
#include "Engine.h"
#include "TestSupport.h"
#include "ads/AdControl.h"
#include "ads/AdService.h"
#include "ads/LocalAdPresenter.h"
#include "audio/AudioSource.h"
#include "collections/Shelf.h"
#include "frontend/NoticeBar.h"
#include "frontend/Settings.h"
#include "frontend/SettingsPopup.h"
#include "render/Picture.h"
#include "ui/RectTransform.h"
#include "frontend/StartControl.h"
#include "frontend/StartLevel.h"
#include "input/Input.h"
#include "play/LevelControl.h"
#include "puzzle/ProgressRecord.h"
#include "ui/Widgets.h"

using namespace cw;

namespace {

/// A banner that remembers whether it is shown.
class RecordingBanner : public ads::BannerView {
  public:
    // The request is dropped: the tests read only whether the banner is shown, so no advert has to
    // be loaded.
    void loadAd(const ads::AdRequest&) override {}
    void show() override { visible = true; }
    void hide() override { visible = false; }
    void destroy() override {}
    // Starts false, so a test that reads true knows that show() ran and that no hide() followed
    // it.
    bool visible = false;
};

/// A service that never answers, with a banner the test can read.
class QuietService : public ads::AdService {
  public:
    // The test keeps one reference to the banner and the service another, so what the scene does
    // to its banner can be read in the test.
    explicit QuietService(std::shared_ptr<RecordingBanner> b) : banner(std::move(b)) {}
    void initialize(std::function<void()>) override {}
    // Unit, size and position are ignored and the same banner comes back. When a test loads
    // "Start" a second time, the new page therefore drives the flag that the test already watches.
    std::shared_ptr<ads::BannerView> createBanner(const std::string&, ads::AdSize, ads::AdPosition) override {
        return banner;
    }
    void loadInterstitial(const std::string&, const ads::AdRequest&,
                          ads::LoadHandler<ads::InterstitialAd>) override {}
    void loadRewarded(const std::string&, const ads::AdRequest&, ads::LoadHandler<ads::RewardedAd>) override {
    }
    std::shared_ptr<RecordingBanner> banner;
};

class StartSceneTest : public ::testing::Test {
  protected:
    // Has to run before the scene is loaded, which is why loading is left to open(). The lambda
    // captures a copy of the shared pointer and not the fixture, so it holds no pointer to the
    // test object.
    void SetUp() override {
        AdControl::serviceFactory = [b = banner] { return std::make_unique<QuietService>(b); };
    }
    // The factory is static and would outlive this test. Clearing it keeps the quiet service out
    // of later tests such as StartSceneAdverts, which looks for the object of the local presenter.
    void TearDown() override { AdControl::serviceFactory = nullptr; }

    // Loads the scene, runs one frame and then picks up its control. It is kept apart from SetUp
    // so that a test can first set the screen size or put a collection on the shelf.
    void open() {
        h.engine.loadScene("Start");
        h.engine.frame();
        start = StartControl::control.get();
        ASSERT_NE(start, nullptr);
    }
    // Asks for the state in the hierarchy, so a page that is itself active under an inactive
    // parent counts as hidden. An empty reference counts as hidden too.
    bool showing(const Ref<SceneObject>& page) const { return page && page->activeInHierarchy(); }

    // Declared before the engine, so it is built first and destroyed after it.
    std::shared_ptr<RecordingBanner> banner = std::make_shared<RecordingBanner>();
    cwtest::HeadlessEngine h;
    // A plain pointer into the loaded scene. After another loadScene it has to be fetched again,
    // as the test that comes back from a level does.
    StartControl* start = nullptr;
};

TEST_F(StartSceneTest, AFirstStartShowsTheTitleAndNothingSolvedAnywhere) {
    open();
    EXPECT_TRUE(showing(start->StartUI));
    EXPECT_FALSE(showing(start->SelectPackUI));
    EXPECT_FALSE(showing(start->SelectLevelUI));
    EXPECT_TRUE(banner->visible);
    EXPECT_EQ(start->StartTitle->text, "Cratewise");
    EXPECT_EQ(start->startText->text, "Start");
    EXPECT_EQ(start->Language->text, "English");
    ASSERT_NE(Settings::control, nullptr);
    EXPECT_EQ(Settings::control->SelectedPack, 0);

    start->ShowSelectPackUI();
    EXPECT_TRUE(banner->visible);
    EXPECT_EQ(start->SelectChallengeTitle->text, "Select Pack");
    // Both arrays run in pack order, so index p stands for pack p + 1 in the loop below.
    const Ref<UIText> names[] = {start->Pack1, start->Pack2, start->Pack3, start->Pack4, start->Pack5};
    const char* expectedNames[] = {"Entrance", "Easy", "Medium", "Hard", "Extreme"};
    const Ref<UIText> counts[] = {start->CountEntrance, start->CountEasy, start->CountMedium,
                                  start->CountHard, start->CountExtreme};
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(names[p]->text, expectedNames[p]);
        EXPECT_EQ(counts[p]->text, "0/150");
    }

    start->GoToSelectLevel(4);
    // The banner belongs to the title and pack pages; opening a level page hides it.
    EXPECT_FALSE(banner->visible);
    EXPECT_EQ(start->SelectLevelTitle->text, "Select Level");
    EXPECT_EQ(start->CountLevel->text, "0/150");
    EXPECT_EQ(start->CountDimension_Level->text, "5~6");
    // Tiles are filled over time, so the engine runs on before tiles as far apart as the first and
    // the last are read.
    h.engine.runFor(3);
    // Every tile of the scene shows its level of pack 4 with the pack's unsolved background.
    for (int t : {1, 75, 150}) {
        SceneObject* tile = h.scene().find("Level (" + std::to_string(t) + ")");
        ASSERT_NE(tile, nullptr);
        // A pack has 150 levels, so tile t of pack 4 is level 3 * 150 + t: tiles 1, 75 and 150
        // show 451, 525 and 600.
        EXPECT_EQ(tile->getComponentInChildren<UIText>()->text, std::to_string(450 + t));
        EXPECT_EQ(tile->getComponent<UIImage>()->picture, start->UnLockPack4);
        EXPECT_EQ(tile->findChild("Thumbnail")->getComponent<UIImage>()->picture.name(),
                  "LevelImages/Level" + std::to_string(450 + t));
    }
    // Tile 1 of pack 5 is level 601 with its built thumbnail.
    start->GoToSelectLevel(5);
    // A short run is enough here because only the first tile is read. Its number is 4 * 150 + 1 =
    // 601.
    h.engine.runFor(0.1);
    SceneObject* first = h.scene().find("Level (1)");
    EXPECT_EQ(first->findChild("number")->getComponent<UIText>()->text, "601");
    EXPECT_TRUE(first->findChild("Thumbnail")->getComponent<UIImage>()->picture.valid());
    // Looking through the pages must not write a progress record; starting a level does.
    EXPECT_FALSE(std::filesystem::exists(puzzle::progressFilePath(h.dataDir.str())));
}

namespace {

/// The title page of a device in `language`.
struct StartIn : cwtest::HeadlessEngine {
    // The language has to be in the configuration before the engine is built, so it goes through
    // the base class constructor and not into a running engine.
    explicit StartIn(const char* language) : HeadlessEngine(inLanguage(language)) {
        engine.loadScene("Start");
        engine.frame();
    }
    // Static because it runs while the base class is still being constructed, when there is no
    // finished object to call it on.
    static EngineConfig inLanguage(const char* language) {
        EngineConfig config;
        config.device.language = language;
        return config;
    }
};

}  // namespace

// A plain TEST without the fixture, so the quiet service is not installed and the local
// presenter's own object can be looked up by name.
TEST(StartSceneAdverts, TheLocalAdvertsSpeakThePlayersLanguage) {
    for (auto [language, label] : {std::pair{"en", "ADS"}, std::pair{"de", "Werbung"}}) {
        SCOPED_TRACE(language);
        // A new engine for each language, gone at the end of the round, so no caption carries over
        // from the language before.
        StartIn h(language);
        SceneObject* adverts = find(ads::LocalAdPresenter::kObjectName);
        ASSERT_NE(adverts, nullptr);
        SceneObject* banner = adverts->findChild("Banner");
        EXPECT_EQ(banner->findChild("Label")->getComponentInChildren<UIText>()->text, label);
        EXPECT_EQ(banner->findChild("Title")->getComponentInChildren<UIText>()->text, "Slidewise");
    }
}

TEST(StartSceneOwnLevels, TheReasonsForLevelsLeftOutSpeakThePlayersLanguage) {
    // The numbers in brackets are boxes and targets: the faulty level has one box and no target.
    // The English case also covers the heading with the count, the other two just the line for the
    // level.
    const std::pair<const char*, const char*> cases[] = {
        {"en", "Left out for faults: 1\ntwo-rooms.txt: Level 2 \"No target\": boxes and targets differ in number (1 and 0)"},
        {"ru", "two-rooms.txt: Уровень 2 \"No target\": ящиков и целей не поровну (1 и 0)"},
        {"de", "two-rooms.txt: Level Nr. 2 \"No target\": Kisten und Ziele sind nicht gleich viele (1 und 0)"},
    };
    for (const auto& [language, line] : cases) {
        SCOPED_TRACE(language);
        StartIn h(language);
        Input::injectDroppedFile(std::string(CW_FIXTURE_DIR) + "/collections/two-rooms.txt");
        h.engine.frame();
        ASSERT_TRUE(NoticeBar::control);
        // Searches for a part of the notice, so other text around the line does not matter; the
        // whole notice is printed on failure.
        EXPECT_NE(NoticeBar::control->showing().find(line), std::string::npos) << NoticeBar::control->showing();
        // The log keeps the English line, with the file's line.
        EXPECT_TRUE(h.log.contains("two-rooms.txt: level 2 \"No target\": boxes and targets differ in number"));
    }
}

// Counts plays on the audio source itself. The first click brings the count to 1, which shows that
// the counter works before the switch is turned off.
TEST_F(StartSceneTest, TheSoundSwitchTurnsTheClickOff) {
    open();
    AudioSource* click = start->ClickSound.get();
    ASSERT_NE(click, nullptr);
    ASSERT_TRUE(start->SoundSetting->isOn());
    start->PlayClickSound();
    EXPECT_EQ(click->playCount(), 1);

    // Changing the switch must reach both the log and Settings, not just the look of the control.
    start->SoundSetting->setIsOn(false);
    EXPECT_TRUE(h.log.contains("Sound On:False"));
    EXPECT_FALSE(Settings::control->IsSoundEnable);
    start->PlayClickSound();
    start->GoToSelectLevel(1);
    start->StartLevel(3);
    // Three calls came after the switch: a direct click, opening a pack and starting a level. With
    // the count still at 1, none of them played the sound.
    EXPECT_EQ(click->playCount(), 1);
}

TEST_F(StartSceneTest, LeavingALevelOfPackThreeComesBackToItsLevelPage) {
    open();
    start->GoToSelectLevel(3);
    h.engine.frame();
    // Goes through the tile's own component, as a press on it would. Tile 2 of pack 3 is level 2 *
    // 150 + 2 = 302.
    h.scene().find("Level (2)")->getComponent<StartLevel>()->startLevel();
    EXPECT_EQ(Settings::control->SelectedLevel, 302);
    EXPECT_TRUE(start->StatusBar->activeSelf());
    ASSERT_TRUE(h.engine.runUntil([&] { return h.engine.activeScene().name() == "Game"; }, 600));
    // The scene's name changes before the level is ready to play, so a second wait follows. The
    // control is tested for null first because the condition may be asked before it exists.
    ASSERT_TRUE(
        h.engine.runUntil([&] { return LevelControl::control && LevelControl::control->IsGameMode; }, 600));
    EXPECT_EQ(LevelControl::control->currentLevel, 302);

    // The menu button of the play scene loads "Start" at once.
    h.engine.loadScene("Start");
    h.engine.frame();
    // The old pointer belonged to the scene that was left, so the control of the newly loaded one
    // is taken.
    start = StartControl::control.get();
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(showing(start->SelectLevelUI));
    EXPECT_FALSE(showing(start->StartUI));
    EXPECT_FALSE(banner->visible);
    // The mark for coming from a level must be down again once the level page is up.
    EXPECT_FALSE(Settings::control->IsFromLevel);
    EXPECT_EQ(start->CountEasyHard_Level->text, "Medium");
    h.engine.runFor(3);
    // The last tile proves that the page was filled for pack 3: 2 * 150 + 150 = 450.
    EXPECT_EQ(h.scene().find("Level (150)")->findChild("number")->getComponent<UIText>()->text, "450");
    // The level start wrote the record; the level page reads it.
    EXPECT_TRUE(std::filesystem::exists(puzzle::progressFilePath(h.dataDir.str())));
}

TEST_F(StartSceneTest, EscapeGoesBackAPageAndTheGridScrollsByKeysWheelAndDrag) {
    open();
    Input::injectKeyPress(Key::Enter);
    h.engine.runFor(0.05);
    EXPECT_TRUE(showing(start->SelectPackUI));
    start->GoToSelectLevel(2);
    h.engine.runFor(0.05);
    auto* content = start->scrollContent->getComponent<RectTransform>();
    const float top = content->anchoredPosition.y;
    // This is the position of the grid at its first row. Scrolling down makes y larger, so the
    // checks below look for greater values.
    EXPECT_FLOAT_EQ(top, -4850.0f);
    Input::injectKeyPress(Key::PageDown);
    h.engine.runFor(0.5);
    EXPECT_GT(content->anchoredPosition.y, top);
    // The mouse wheel over the grid and a drag that starts on a tile scroll it too; the drag starts
    // no level.
    const Rect view = h.scene().find("LevelScroll")->getComponent<RectTransform>()->screenRect();
    const Vec2 middle{view.x + view.width / 2, view.y + view.height / 2};
    float before = content->anchoredPosition.y;
    Input::injectMouseMove(middle);
    Input::injectScroll(Vec2(0, -3));
    h.engine.runFor(0.5);
    EXPECT_GT(content->anchoredPosition.y, before);
    // Taken anew, so the drag is measured by itself and not together with the wheel.
    before = content->anchoredPosition.y;
    Input::injectMouseButton(0, true, middle);
    h.engine.frame();
    // Ten moves of 30 with a frame after each make a drag of 300 that the engine sees step by
    // step, not as one jump.
    for (int i = 1; i <= 10; ++i) {
        Input::injectMouseMove(middle + Vec2(0, 30.0f * i));
        h.engine.frame();
    }
    Input::injectMouseButton(0, false, middle + Vec2(0, 300));
    h.engine.runFor(0.2);
    // A loose bound: the pointer travelled 300, and the grid must have followed by more than 200.
    EXPECT_GT(content->anchoredPosition.y, before + 200);
    // No loading operation means that the release over a tile was not taken as a press on it.
    EXPECT_EQ(start->async, nullptr);
    EXPECT_FALSE(start->StatusBar->activeSelf());

    // Escape goes back one page at a time: from the levels to the packs, then from the packs to
    // the title.
    Input::injectKeyPress(Key::Escape);
    h.engine.runFor(0.05);
    EXPECT_TRUE(showing(start->SelectPackUI));
    // Opening the pack page puts the grid back at its first row.
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, top);
    Input::injectKeyPress(Key::Escape);
    h.engine.runFor(0.05);
    EXPECT_TRUE(showing(start->StartUI));
}

TEST_F(StartSceneTest, TheGamepadAloneChoosesAPackAndALevelAndGoesBack) {
    open();
    // Press and release fall in different frames, so the button is seen held for a frame; the
    // short run afterwards lets the page react before the next press.
    auto pad = [&](PadButton b) {
        Input::injectPadButton(b, true);
        h.engine.frame();
        Input::injectPadButton(b, false);
        h.engine.runFor(0.05);
    };
    // The ring hangs under the object that has the focus, so its parent's name tells where it is.
    // An empty string means that there is no ring or that it has no parent.
    auto ringOn = [&]() -> std::string {
        SceneObject* ring = h.scene().find("FocusRing");
        return ring && ring->parent() ? ring->parent()->name : "";
    };
    pad(PadButton::A);
    ASSERT_TRUE(showing(start->SelectPackUI));
    EXPECT_EQ(ringOn(), "") << "no ring before the first press";
    pad(PadButton::DpadDown);
    EXPECT_EQ(ringOn(), "Pack1Card") << "the first press shows the ring where it stands";
    for (PadButton b : {PadButton::DpadRight, PadButton::DpadDown, PadButton::DpadDown})
        pad(b);
    EXPECT_EQ(ringOn(), "Pack6Card") << "right to 2, down to 4, down to my levels";
    pad(PadButton::DpadLeft);
    EXPECT_EQ(ringOn(), "Pack5Card") << "left to 5 beside it";
    pad(PadButton::B);
    EXPECT_TRUE(showing(start->StartUI));
    // Three presses of the same button do three things: open the pack page, show the ring, and
    // open the pack under it.
    pad(PadButton::A);
    pad(PadButton::A);  // shows the ring on pack 1
    pad(PadButton::A);
    ASSERT_TRUE(showing(start->SelectLevelUI));
    EXPECT_EQ(Settings::control->SelectedPack, 1);
    h.engine.runFor(3);  // every tile filled

    // Down the grid past its view: the grid follows the ring; a row's end stops left and right.
    pad(PadButton::DpadRight);
    for (int i = 0; i < 12; ++i) pad(PadButton::DpadDown);
    pad(PadButton::DpadLeft);
    pad(PadButton::DpadLeft);
    // With six tiles to a row, twelve rows down from the first row is the row that starts at 1 +
    // 12 * 6 = 73. The second press to the left must stay there and not wrap to 72.
    EXPECT_EQ(ringOn(), "Level (73)");
    h.engine.runFor(0.5);
    // Brings the rectangles up to date after the scrolling, so that tile and view are compared as
    // they now stand.
    RectTransform::layoutAll();
    const Rect view = h.scene().find("LevelScroll")->getComponent<RectTransform>()->screenRect();
    const Rect tile = h.scene().find("Level (73)")->getComponent<RectTransform>()->screenRect();
    // The tile must lie inside the view from top to bottom, with one unit of tolerance for
    // rounding.
    EXPECT_GE(tile.y, view.y - 1);
    EXPECT_LE(tile.yMax(), view.yMax() + 1);
    pad(PadButton::Start);
    EXPECT_TRUE(showing(start->SelectPackUI));
    start->GoToSelectLevel(1);
    h.engine.runFor(0.05);
    // Opening the page again puts the focus back on the first tile, not on 73 where it was left.
    pad(PadButton::DpadUp);
    EXPECT_EQ(ringOn(), "Level (1)");
    pad(PadButton::A);
    EXPECT_NE(start->async, nullptr) << "level 1 loads";
}

TEST_F(StartSceneTest, ThePackRingFollowsTheCardsOfAPortraitScreen) {
    // Set before open(), so the scene is built for the upright screen from its first frame.
    Device::setScreenSize(720, 1280);
    open();
    h.engine.runFor(0.05);
    // Enter opens the packs, the first Down shows the ring on pack 1, the second moves it to pack
    // 2, and Right finds nothing. In two columns the same keys would end on pack 4.
    for (Key k : {Key::Enter, Key::Down, Key::Down, Key::Right}) {
        Input::injectKeyPress(k);
        h.engine.runFor(0.05);
    }
    // One column: the second card lies under the first, nothing to its right.
    SceneObject* ring = h.scene().find("FocusRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->parent()->name, "Pack2Card");
}

}  // namespace

// ---- the player's own collections ----------------------------------------------------------------

namespace {

// Clicks through the pointer input and not by calling a handler, so the object must really be
// reachable on the screen. Layout runs first because the centre is computed from the current
// rectangle, and press and release get a frame each.
void clickOn(cwtest::HeadlessEngine& h, SceneObject* o) {
    ASSERT_NE(o, nullptr);
    RectTransform::layoutAll();
    const Rect r = o->getComponent<RectTransform>()->screenRect();
    const Vec2 centre(r.x + r.width / 2, r.y + r.height / 2);
    Input::injectMouseButton(0, true, centre);
    h.engine.frame();
    Input::injectMouseButton(0, false, centre);
    h.engine.frame();
}

}  // namespace

TEST_F(StartSceneTest, ADroppedCollectionIsListedOpenedAndRemovedAfterAConfirm) {
    open();
    Input::injectDroppedFile(std::string(CW_FIXTURE_DIR) + "/collections/two-rooms.txt");
    h.engine.frame();
    ASSERT_TRUE(showing(start->MyLevelsUI));
    ASSERT_EQ(start->shelf.size(), 1u);
    // The notice counts the level left out and says why, on a line of its own.
    ASSERT_TRUE(NoticeBar::control);
    EXPECT_NE(NoticeBar::control->showing().find("2 levels added to \"Two rooms\" · Left out for faults: 1\ntwo-rooms.txt: Level 2 \"No target\": "
                                                 "boxes and targets differ in number (1 and 0)"),
              std::string::npos)
        << NoticeBar::control->showing();
    SceneObject* row = h.scene().find("Collection (1)");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->findChild("Title")->getComponent<UIText>()->text, "Two rooms");
    EXPECT_EQ(row->findChild("Count")->getComponent<UIText>()->text, "2 levels");

    // The row opens the collection's level page: its two levels, each with a thumbnail drawn for it.
    clickOn(h, row);
    ASSERT_TRUE(showing(start->SelectLevelUI));
    h.engine.runFor(3);
    EXPECT_EQ(start->CountLevel->text, "0/2");
    // Looks under the grid's own content. Unused tiles stay in the scene as inactive objects, so
    // the checks ask whether a tile is active and not whether it exists.
    auto tile = [&](int n) {
        SceneObject* o = start->scrollContent->findChild("Level (" + std::to_string(n) + ")");
        EXPECT_NE(o, nullptr) << n;
        return o;
    };
    ASSERT_TRUE(tile(2) && tile(3) && tile(1)->findChild("Thumbnail"));
    EXPECT_TRUE(tile(2)->activeSelf());
    EXPECT_FALSE(tile(3)->activeSelf());
    const Picture thumb = tile(1)->findChild("Thumbnail")->getComponent<UIImage>()->picture;
    EXPECT_EQ(thumb.width(), 128);
    // Two levels fit the view: no scroll bar, and the shipped packs' 150 levels show it.
    SceneObject* bar = h.scene().find("ScrollBar");
    ASSERT_NE(bar, nullptr);
    // The bar is hidden by switching off its image, so the object itself can still be found.
    EXPECT_FALSE(bar->getComponent<UIImage>()->enabled());

    // Back to the list; the remove button asks first, and only the confirm removes.
    Input::injectKeyPress(Key::Escape);
    h.engine.frame();
    h.engine.frame();
    ASSERT_TRUE(showing(start->MyLevelsUI));
    // A second shelf over the same data folder. It shows what is really stored, while start->shelf
    // is the list the page holds; both must be empty at the end.
    const collections::Shelf shelf(h.dataDir.str());
    // Looked up again for each click instead of being kept across changes of the list. With no row
    // it gives null, which clickOn reports as a failure.
    auto removeButton = [&] {
        SceneObject* r = h.scene().find("Collection (1)");
        return r ? r->findChild("Remove") : nullptr;
    };
    auto confirmButton = [&](const char* name) {
        SceneObject* panel = start->RemoveConfirm->gameObject()->findChild("Panel");
        return panel ? panel->findChild(name) : nullptr;
    };
    clickOn(h, removeButton());
    ASSERT_TRUE(showing(start->RemoveConfirm->gameObject()));
    EXPECT_EQ(start->RemoveConfirmText->text, "Remove \"Two rooms\"?");
    // Closing the question counts as a no, so the collection must still be stored.
    clickOn(h, confirmButton("ButtonClose"));
    EXPECT_EQ(shelf.list().size(), 1u);
    // The keys answer as the buttons do: Escape keeps it (and stays on the page), Enter removes it.
    clickOn(h, removeButton());
    Input::injectKeyPress(Key::Escape);
    h.engine.frame();
    h.engine.frame();
    EXPECT_FALSE(showing(start->RemoveConfirm->gameObject()));
    EXPECT_TRUE(showing(start->MyLevelsUI));
    EXPECT_EQ(shelf.list().size(), 1u);
    clickOn(h, removeButton());
    Input::injectKeyPress(Key::Enter);
    h.engine.frame();
    h.engine.frame();
    EXPECT_FALSE(showing(start->RemoveConfirm->gameObject()));
    EXPECT_TRUE(shelf.list().empty());
    EXPECT_TRUE(start->shelf.empty());
    // The shipped packs' record is untouched by all of it.
    EXPECT_FALSE(std::filesystem::exists(puzzle::progressFilePath(h.dataDir.str())));
}

TEST_F(StartSceneTest, TheScrollBarShowsWhenThereIsSomethingToScroll) {
    open();
    start->GoToSelectLevel(1);
    h.engine.runFor(3);
    SceneObject* bar = h.scene().find("ScrollBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->getComponent<UIImage>()->enabled()) << "150 levels do not fit the view";
}

TEST_F(StartSceneTest, ALargeCollectionShowsItsLevelsAPageAtATime) {
    const collections::Shelf shelf(h.dataDir.str());
    collections::Collection big{"Big", {}};
    // One level more than the 150 tiles of the grid, so the second page holds exactly one. Each
    // level is the same tiny room, solved by a single push.
    for (int i = 0; i < 151; ++i) big.levels.push_back({"", {"#####", "#@$.#", "#####"}});
    auto folder = shelf.add(big);
    ASSERT_TRUE(folder);
    // Opened after the collection is stored, so the page finds it when it lists the shelf.
    open();
    start->ShowMyLevelsUI();
    start->OpenCollection(0);
    h.engine.runFor(3);
    // For an own collection this caption shows the page and the number of pages, where a shipped
    // pack shows its dimensions.
    EXPECT_EQ(start->CountDimension_Level->text, "1/2");
    EXPECT_FALSE(start->PagePrev->activeSelf());
    ASSERT_TRUE(start->PageNext->activeSelf());
    clickOn(h, start->PageNext.get());
    h.engine.runFor(3);
    EXPECT_EQ(start->CountDimension_Level->text, "2/2");
    SceneObject* first = start->scrollContent->findChild("Level (1)");
    ASSERT_NE(first, nullptr);
    // Tile numbers start again on each page, level numbers run on: tile 1 of page 2 is level 150 +
    // 1 = 151.
    EXPECT_EQ(first->findChild("number")->getComponent<UIText>()->text, "151");
    EXPECT_FALSE(start->scrollContent->findChild("Level (2)")->activeSelf());
    start->StartLevel(1);
    // StartLevel takes the tile's number, and the selection must hold the level's number within
    // the collection.
    EXPECT_EQ(Settings::control->SelectedOwnLevel, (collections::OwnLevel{*folder, 151}));
}
