// The start controller on a small page set of its own: the counts, the tile filling (one tile per
// frame, the last-opened pack winning), the level number rule and the tap on a locked level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Engine.h"
#include "Files.h"
#include "TestSupport.h"
#include "frontend/Settings.h"
#include "frontend/StartControl.h"
#include "frontend/StartLevel.h"
#include "puzzle/ProgressRecord.h"
#include "render/Picture.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

using namespace cw;
namespace fs = std::filesystem;

namespace {

// The parts of one level tile that the controller writes to, kept as pointers so that a test can
// read them without searching the scene.
struct Tile {
    UIImage* background;
    UIImage* thumbnail;
    UIImage* check;
    UIImage* stars;
    UIText* number;
};

/// Pictures told apart by their colour.
struct Pictures {
    Picture check = Picture::solid(0x00ff00ff), blank = Picture::solid(0x00000000);
    // The index is the number of stars: stars[2] is the picture for two.
    Picture stars[4] = {Picture::solid(0x100000ff), Picture::solid(0x200000ff), Picture::solid(0x300000ff),
                        Picture::solid(0x400000ff)};
    // One picture per pack for an unsolved tile, at index pack - 1.
    Picture unsolved[5] = {Picture::solid(0x000001ff), Picture::solid(0x000002ff), Picture::solid(0x000003ff),
                           Picture::solid(0x000004ff), Picture::solid(0x000005ff)};
    // A single picture for solved tiles, since they look the same in all five packs.
    Picture done = Picture::solid(0xffd700ff);
};

// The engine is created on first use, so a test can write a save file before build() wakes the
// controller. The usual order is writeRecord, build, then one frame to let the controller start,
// and after that the calls under test.
class StartControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(resources.path() / "LevelImages");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before an engine looks for it.
        std::ofstream(resources.path() / "LevelImages" / "Level601.svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><rect width=\"8\" "
               "height=\"8\" fill=\"#123456\"/></svg>";
    }

    // The first call creates the engine and later calls return the same one. Helpers go through
    // here instead of using h, which may still be null.
    cwtest::HeadlessEngine& engine() {
        if (!h) {
            EngineConfig config;
            // Resources of its own: one thumbnail, level 601's, and no other.
            config.dataDir = resources.str();
            h = std::make_unique<cwtest::HeadlessEngine>(config);
        }
        return *h;
    }

    // Asking for the path also creates the engine, because the save file lies in the engine's own
    // data directory.
    std::string saveFile() { return puzzle::progressFilePath(engine().dataDir.str()); }

    void writeRecord(const puzzle::ProgressValues& values) {
        std::string error;
        // A failed assertion leaves only this helper; the test that called it carries on with its
        // failure recorded.
        ASSERT_TRUE(puzzle::saveProgressFile(saveFile(), values, &error)) << error;
    }

    /// Builds the settings object, the three pages with 150 tiles, the counts and the loading bar.
    void build(int selectedPack = 0, bool fromLevel = false) {
        Scene& scene = engine().scene();
        // Settings comes before the controller and already holds the pack and the return flag,
        // which the controller acts on when it starts.
        settings = scene.createObject("Settings")->addComponent<Settings>();
        settings->SelectedPack = selectedPack;
        settings->IsFromLevel = fromLevel;

        SceneObject* holder = scene.createObject("StartControl");
        // Inactive until the last line of this function, so that the controller does not wake with
        // its references still empty.
        holder->setActive(false);
        start = holder->addComponent<StartControl>();
        start->StartUI = scene.createObject("StartUI");
        start->SelectPackUI = scene.createObject("SelectPackUI");
        SceneObject* levelPage = scene.createObject("SelectLevelUI");
        start->SelectLevelUI = levelPage;
        auto text = [&](const char* name, SceneObject* parent) {
            return scene.createObject(name, parent)->addComponent<UIText>();
        };
        start->CountEntrance = text("CountEntrance", start->SelectPackUI.get());
        start->CountEasy = text("CountEasy", start->SelectPackUI.get());
        start->CountMedium = text("CountMedium", start->SelectPackUI.get());
        start->CountHard = text("CountHard", start->SelectPackUI.get());
        start->CountExtreme = text("CountExtreme", start->SelectPackUI.get());
        start->CountLevel = text("CountLevel", levelPage);
        start->CountEasyHard_Level = text("CountEasyHard_Level", levelPage);
        start->CountDimension_Level = text("CountDimension_Level", levelPage);

        // Each slot gets a different picture, so a test that finds the wrong one on a tile can
        // tell which slot it came from.
        start->CheckImage = pictures.check;
        start->BlankImage = pictures.blank;
        start->no_Star = pictures.stars[0];
        start->one_Star = pictures.stars[1];
        start->two_Star = pictures.stars[2];
        start->three_Star = pictures.stars[3];
        start->UnLockPack1 = pictures.unsolved[0];
        start->UnLockPack2 = pictures.unsolved[1];
        start->UnLockPack3 = pictures.unsolved[2];
        start->UnLockPack4 = pictures.unsolved[3];
        start->UnLockPack5 = pictures.unsolved[4];
        start->DonePack1 = pictures.done;

        SceneObject* content = scene.createObject("Content", levelPage);
        content->addComponent<RectTransform>();
        start->scrollContent = content;
        for (int t = 1; t <= 150; ++t) {
            // The name is how a tile is found and how its StartLevel learns its number, so the
            // "Level (n)" form must be kept.
            SceneObject* tile = scene.createObject("Level (" + std::to_string(t) + ")", content);
            Tile parts;
            parts.background = tile->addComponent<UIImage>();
            parts.thumbnail = scene.createObject("Thumbnail", tile)->addComponent<UIImage>();
            parts.check = scene.createObject("Check", tile)->addComponent<UIImage>();
            parts.stars = scene.createObject("Stars", tile)->addComponent<UIImage>();
            parts.number = scene.createObject("number", tile)->addComponent<UIText>();
            tile->addComponent<StartLevel>();
            tiles[t] = parts;
        }
        start->StatusBar = scene.createObject("StatusBar");
        start->StatusBar->setActive(false);
        start->StatusPrecess = scene.createObject("StatusPrecess", start->StatusBar.get());
        // Starts at zero width and a height of 48, so the loading bar test can see that the width
        // changes and the height does not.
        start->StatusPrecess->addComponent<RectTransform>()->sizeDelta = Vec2(0, 48);
        // Wakes the controller now that the pages, labels, pictures, tiles and loading bar are all
        // in place.
        holder->setActive(true);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().engine.frame();
    }

    /// Every tile shows pack `pack`'s level numbers.
    void expectGridOfPack(int pack) {
        // Pack p shows levels 150 * (p - 1) + 1 onwards: tile 1 of pack 4 reads 451 and tile 150
        // reads 600. Stops at the first wrong tile instead of reporting up to 150 of them.
        for (int t = 1; t <= 150; ++t)
            ASSERT_EQ(tiles[t].number->text, std::to_string(150 * (pack - 1) + t)) << "tile " << t;
    }

    // Declared before the engine and so destroyed after it, which keeps the resource directory in
    // place while the engine exists.
    cwtest::TempDir resources;
    std::unique_ptr<cwtest::HeadlessEngine> h;
    Pictures pictures;
    Settings* settings = nullptr;
    StartControl* start = nullptr;
    // Indexed by tile number, so entry 0 stays unused.
    Tile tiles[151]{};
};

TEST_F(StartControlTest, FirstStartCountsNothingAndWritesNothing) {
    build();
    frames(1);
    // Opening this page is what brings the five counts up to date.
    start->ShowSelectPackUI();
    for (const auto& label :
         {start->CountEntrance, start->CountEasy, start->CountMedium, start->CountHard, start->CountExtreme})
        EXPECT_EQ(label->text, "0/150");
    // The record covers five packs of 150 levels. Best steps of 0 mean not solved yet, and stars
    // of -1 mean no result.
    EXPECT_EQ(start->levelBestSteps2, std::vector<int32_t>(750, 0));
    EXPECT_EQ(start->levelStars2, std::vector<int32_t>(750, -1));
    EXPECT_EQ(start->coins, 10);

    start->GoToSelectLevel(3);
    EXPECT_EQ(start->CountLevel->text, "0/150");
    EXPECT_EQ(start->CountEasyHard_Level->text, "Medium");
    EXPECT_EQ(start->CountDimension_Level->text, "4~5");
    // The first tile is filled in the call itself and one more in each frame, so 150 frames are
    // enough for the remaining 149.
    frames(150);
    for (int t = 1; t <= 150; ++t) {
        EXPECT_EQ(tiles[t].background->picture, pictures.unsolved[2]) << t;
        EXPECT_EQ(tiles[t].check->picture, pictures.blank) << t;
        EXPECT_EQ(tiles[t].stars->picture, pictures.blank) << t;
    }
    // Looking through the pages must not create a save file.
    EXPECT_FALSE(fs::exists(saveFile()));
}

TEST_F(StartControlTest, EveryPackShowsItsNameAndBoxRange) {
    build();
    frames(1);
    const char* const names[] = {"Entrance", "Easy", "Medium", "Hard", "Extreme"};
    const char* const ranges[] = {"2~3", "3~4", "4~5", "5~6", ">=7"};
    for (int pack = 1; pack <= 5; ++pack) {
        start->GoToSelectLevel(pack);
        EXPECT_EQ(start->CountEasyHard_Level->text, names[pack - 1]) << pack;
        EXPECT_EQ(start->CountDimension_Level->text, ranges[pack - 1]) << pack;
    }
    // Neither pack has a range of its own, so the label still shows what pack 5 wrote last in the
    // loop above.
    for (int other : {0, 6}) {
        start->GoToSelectLevel(other);
        EXPECT_EQ(start->CountDimension_Level->text, ">=7") << "pack " << other << " leaves the label";
    }
}

// The stream has a block of its own so that the bytes are on disk before the controller reads
// them. The expected values are the same defaults as on a first start.
TEST_F(StartControlTest, AnUnreadableSaveFileGivesANewRecordAndStaysAsItWas) {
    { std::ofstream(saveFile(), std::ios::binary) << "not a record"; }
    build();
    frames(1);
    EXPECT_EQ(start->levelBestSteps2, std::vector<int32_t>(750, 0));
    EXPECT_EQ(start->coins, 10);
    // Opened in binary so that the contents are compared byte for byte, with no line-ending
    // conversion.
    std::ifstream in(saveFile(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a record");
}

TEST_F(StartControlTest, TheGridFillsOneTilePerFrameWithThePacksNumbersPicturesAndStars) {
    puzzle::ProgressValues record = puzzle::newProgressValues();
    // Pack 5: tile 1 solved with 2 stars, tile 2 with 3, tile 3 locked, tile 4 solved with a star value
    // no star row exists for.
    record.levelBestSteps2[600] = 50, record.levelStars2[600] = 2;
    // Level n has index n - 1, so tile 2 of pack 5 is level 602 at index 601.
    record.levelBestSteps2[601] = 12, record.levelStars2[601] = 3;
    // The stars of this level are not set and keep the -1 of a new record, which matches none of
    // the star pictures.
    record.levelBestSteps2[602] = -1;
    record.levelBestSteps2[603] = 7, record.levelStars2[603] = 9;
    record.coins = 3;
    writeRecord(record);
    build(5);
    frames(1);
    // A picture used nowhere else, put on two tiles before the filling. If it is still there
    // afterwards, the star image was not written at all, which a blank picture could not show.
    const Picture before = Picture::solid(0xabcdefff);
    tiles[3].stars->picture = before;
    tiles[4].stars->picture = before;

    // Capturing starts before the filling so that the message about the absent thumbnail of level
    // 602 is caught.
    log::Capture log;
    start->ShowSelectLevelUI();
    // The first tile is filled at once, the next one a frame later.
    EXPECT_EQ(tiles[1].number->text, "601");
    EXPECT_EQ(tiles[2].number->text, "");
    // One frame advances the filling by exactly one tile: tile 2 is written and tile 3 is still
    // empty.
    frames(1);
    EXPECT_EQ(tiles[2].number->text, "602");
    EXPECT_EQ(tiles[3].number->text, "");
    frames(150);

    EXPECT_EQ(start->coins, 3);
    // Tiles 1, 2 and 4 have positive best steps and count.
    EXPECT_EQ(start->CountLevel->text, "3/150");  // the -1 entry is not counted
    EXPECT_EQ(tiles[1].thumbnail->picture.name(), "LevelImages/Level601");
    EXPECT_TRUE(tiles[1].thumbnail->picture.valid());
    // The resource directory holds a thumbnail for level 601 alone, so tile 2 ends up with an
    // invalid picture and the log names the one it wanted.
    EXPECT_FALSE(tiles[2].thumbnail->picture.valid());
    EXPECT_TRUE(log.contains("LevelImages/Level602"));

    // Tiles 1 and 2 cover known star values, 3 and 4 values without a picture, 5 and 150 unsolved
    // levels including the last tile.
    const struct {
        int tile;
        Picture background, check, stars;
    } expected[] = {
        {1, pictures.done, pictures.check, pictures.stars[2]},
        {2, pictures.done, pictures.check, pictures.stars[3]},
        {3, pictures.done, pictures.check, before},  // -1 reads as solved; its stars (-1) keep the place
        {4, pictures.done, pictures.check, before},
        {5, pictures.unsolved[4], pictures.blank, pictures.blank},
        {150, pictures.unsolved[4], pictures.blank, pictures.blank},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(tiles[e.tile].background->picture, e.background) << "tile " << e.tile;
        EXPECT_EQ(tiles[e.tile].check->picture, e.check) << "tile " << e.tile;
        EXPECT_EQ(tiles[e.tile].stars->picture, e.stars) << "tile " << e.tile;
    }
    EXPECT_EQ(tiles[150].number->text, "750");
}

TEST_F(StartControlTest, ASolvedLevelLooksTheSameInEveryPack) {
    puzzle::ProgressValues record = puzzle::newProgressValues();
    // Offset 9 in a pack is tile 10; for pack 5 that is index 609, level 610.
    for (int pack = 1; pack <= 5; ++pack) record.levelBestSteps2[150 * (pack - 1) + 9] = 20;
    for (int pack = 1; pack <= 5; ++pack) record.levelStars2[150 * (pack - 1) + 9] = 2;
    writeRecord(record);
    build();
    frames(1);
    start->ShowSelectPackUI();
    for (const auto& label :
         {start->CountEntrance, start->CountEasy, start->CountMedium, start->CountHard, start->CountExtreme})
        EXPECT_EQ(label->text, "1/150");
    for (int pack = 1; pack <= 5; ++pack) {
        start->GoToSelectLevel(pack);
        // Lets each pack's filling finish before the next one opens, so that overlapping fillings
        // play no part in this test.
        frames(150);
        EXPECT_EQ(tiles[10].background->picture, pictures.done) << "pack " << pack;
        EXPECT_EQ(tiles[10].check->picture, pictures.check) << "pack " << pack;
        EXPECT_EQ(tiles[10].stars->picture, pictures.stars[2]) << "pack " << pack;
        // The neighbouring tile is unsolved and still carries its own pack's picture, so the
        // shared look belongs to solved tiles alone.
        EXPECT_EQ(tiles[11].background->picture, pictures.unsolved[pack - 1]) << "pack " << pack;
    }
}

TEST_F(StartControlTest, TheLastOpenedPackWinsWhenTwoFillingsOverlap) {
    build();
    frames(1);
    start->GoToSelectLevel(2);
    // Stops pack 2's filling after about 41 tiles, so it is still under way when pack 4 is opened.
    frames(40);
    start->ShowSelectPackUI();
    start->GoToSelectLevel(4);
    // More frames than a full filling takes, so any late write from pack 2 would show up as a
    // wrong number.
    frames(200);
    expectGridOfPack(4);
    EXPECT_EQ(start->CountEasyHard_Level->text, "Hard");

    // showLevels fills again without changing pages.
    settings->SelectedPack = 1;
    start->showLevels();
    frames(151);
    expectGridOfPack(1);
    EXPECT_EQ(start->CountEasyHard_Level->text, "Hard");
}

TEST_F(StartControlTest, AnUnknownPackFillsLevelsOneTo150AndLeavesTheLabels) {
    build(0);
    frames(1);
    // A marker text: if the label were written for the unknown pack, this would be gone.
    start->CountLevel->text = "before";
    start->ShowSelectLevelUI();
    frames(151);
    expectGridOfPack(1);
    // Pack 0 falls back to pack 1's picture as well as its numbers.
    EXPECT_EQ(tiles[1].background->picture, pictures.unsolved[0]);
    EXPECT_EQ(start->CountLevel->text, "before");
}

TEST_F(StartControlTest, AMissingTileIsNamedOnceAndTheOthersStillFill) {
    build(2);
    frames(1);
    // The tile stays in the scene but can no longer be found by its name, which is the same to the
    // controller as a tile that is absent.
    tiles[7].background->gameObject()->name = "Gone";
    log::Capture log;
    start->ShowSelectLevelUI();
    frames(151);
    // A second filling meets the same gap, and it must not add a second log line.
    start->showLevels();
    frames(151);
    int lines = 0;
    // The comparison yields 0 or 1, so the sum is the number of log lines that name the tile.
    for (const auto& l : log.lines()) lines += l.text.find("\"Level (7)\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // The tiles on both sides of the gap keep their own numbers, 150 + 6 and 150 + 8; nothing
    // moves up to fill it.
    EXPECT_EQ(tiles[6].number->text, "156");
    EXPECT_EQ(tiles[8].number->text, "158");
}

TEST_F(StartControlTest, TilesStartTheirLevelOfTheSelectedPack) {
    puzzle::ProgressValues record = puzzle::newProgressValues();
    // Index 749 is level 750, which is tile 150 of pack 5; -1 marks it as locked.
    record.levelBestSteps2[750 - 1] = -1;
    writeRecord(record);
    build(5);
    frames(1);
    // The tile named "Level (150)" holds tile number 150.
    SceneObject* last = tiles[150].background->gameObject();
    ASSERT_EQ(last->name, "Level (150)");
    EXPECT_EQ(last->getComponent<StartLevel>()->level, 150);
    EXPECT_EQ(tiles[12].background->gameObject()->getComponent<StartLevel>()->level, 12);

    // Level 750 is locked: the tap does nothing.
    last->getComponent<StartLevel>()->startLevel();
    // Still the initial 0, so the tap was turned away before a level was selected, the bar shown
    // or a load begun.
    EXPECT_EQ(settings->SelectedLevel, 0);
    EXPECT_FALSE(start->StatusBar->activeSelf());
    EXPECT_EQ(start->async, nullptr);

    // Tile 149 of pack 5 is level 600 + 149 = 749. Its entry is 0, unsolved but not locked, so the
    // tap goes through.
    tiles[149].background->gameObject()->getComponent<StartLevel>()->startLevel();
    EXPECT_EQ(settings->SelectedLevel, 749);
    EXPECT_TRUE(start->StatusBar->activeSelf());
    ASSERT_NE(start->async, nullptr);
    EXPECT_EQ(start->async->name, "Game");

    // Pack 1 (and any pack outside 2 to 5) uses the tile number as it is.
    settings->SelectedPack = 1;
    // Called on the controller directly this time, with the same tile number as above, so the
    // difference between 749 and 149 comes from the pack alone.
    start->StartLevel(149);
    EXPECT_EQ(settings->SelectedLevel, 149);
}

TEST_F(StartControlTest, TheLoadingBarFollowsTheLoadsProgress) {
    build(1);
    frames(1);
    RectTransform* bar = start->StatusPrecess->getComponent<RectTransform>();
    frames(1);
    EXPECT_FLOAT_EQ(bar->sizeDelta.x, 0.0f);  // no load, no change
    // A load object made by hand, so the test sets the progress itself instead of depending on the
    // timing of a real one.
    auto load = std::make_shared<SceneLoad>();
    start->async = load;
    for (float progress : {0.0f, 0.25f, 0.9f, 1.0f}) {
        load->progress = progress;
        frames(1);
        // The full width is 845, so a progress of 0.25 gives 211.25 and 0.9 gives 760.5.
        EXPECT_FLOAT_EQ(bar->sizeDelta.x, progress * 845.0f);
        EXPECT_FLOAT_EQ(bar->sizeDelta.y, 48.0f);
    }
}

TEST_F(StartControlTest, ComingBackFromALevelOpensTheLevelPageOfThatPack) {
    build(3, /*fromLevel=*/true);
    frames(1);
    // The flag is used up by the first frame, so a later start does not jump to the level page
    // again.
    EXPECT_FALSE(settings->IsFromLevel);
    EXPECT_FALSE(start->StartUI->activeSelf());
    EXPECT_FALSE(start->SelectPackUI->activeSelf());
    EXPECT_TRUE(start->SelectLevelUI->activeSelf());
    // The filling began when the page was opened in the frame above; these frames complete it.
    frames(150);
    expectGridOfPack(3);
}

// Uses the same pack as the test before, so the flag alone decides which page opens.
TEST_F(StartControlTest, AFreshStartOpensTheTitlePage) {
    build(3, /*fromLevel=*/false);
    frames(1);
    EXPECT_TRUE(start->StartUI->activeSelf());
    EXPECT_FALSE(start->SelectPackUI->activeSelf());
    EXPECT_FALSE(start->SelectLevelUI->activeSelf());
}

TEST_F(StartControlTest, ASecondControllerRemovesItself) {
    build();
    SceneObject* second = engine().scene().createObject("Second");
    second->addComponent<StartControl>();
    // One frame is enough for the removal to take effect.
    frames(1);
    // The first controller keeps the shared pointer. The second takes its whole object with it,
    // not just its component, so the name can no longer be found.
    EXPECT_EQ(StartControl::control.get(), start);
    EXPECT_EQ(engine().scene().find("Second"), nullptr);
}

}  // namespace
