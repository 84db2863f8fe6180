// Level start and build: counts, names, drawing order, wall extents, the worker, the camera fit and
// the progress record read at every start.
#include <filesystem>
#include <fstream>

#include "PlayFixture.h"
#include "ads/AdControl.h"
#include "puzzle/ProgressRecord.h"
#include "render/Camera.h"
#include "ui/ScreenShape.h"

using namespace cw;
using playtest::FixtureLevel;
using playtest::PlayScene;

namespace {

// Targets are the three "." of row 1, the "+" and "*" of row 2 and the "*" of row 3. Boxes are the
// four "$" and the two "*". A change to the map changes nearly every number in the first test.
const FixtureLevel kSixTargets{3,
                               {"########",  //
                                "#..  . #",  //
                                "#+ $$ *#",  //
                                "# *$ $ #",  //
                                "########"}};

// Objects waiting to be destroyed can still be in the scene's list, so they are left out. The
// match is by prefix: keep the underscore in "Level1_", or the names of level 12 would count too.
int countNamed(const std::string& prefix) {
    int n = 0;
    for (SceneObject* o : Engine::current().activeScene().allObjects())
        if (o->name.rfind(prefix, 0) == 0 && !o->isDestroyPending()) ++n;
    return n;
}

}  // namespace

TEST(LevelBuild, CountsNamesAndOrdersEveryMapCharacter) {
    PlayScene s({kSixTargets});
    s.start(3);
    auto& lc = s.lc();
    EXPECT_EQ(lc.currentLevel, 3);
    EXPECT_EQ(lc.Targets, 6);
    EXPECT_EQ(lc.BoxCount, 6);
    EXPECT_EQ(lc.WallCount, 8 + 8 + 2 * 3);
    // The background does not depend on the map's size: 23 columns from x = -21 to 23 and 13 rows
    // from y = -11 to 13, two units apart, give 23 * 13 = 299 tiles.
    EXPECT_EQ(lc.BGCount, 299);
    // Boxes on targets are checked only after a frame has run, unlike the counts above, which are
    // ready when the build ends.
    s.engine().frame();
    EXPECT_EQ(lc.Completed, 2) << "the two boxes built on targets count once each";

    EXPECT_EQ(countNamed("Level3_TargetObject"), 6);
    EXPECT_EQ(countNamed("Level3_BoxObject"), 6);
    EXPECT_EQ(countNamed("Level3_WallObject"), 22);
    EXPECT_EQ(countNamed("Level3_BGbject"), 299);
    EXPECT_NE(s.object("Level3_BGbject298"), nullptr);
    EXPECT_EQ(s.object("Level3_BGbject299"), nullptr);

    // Boxes and walls draw in the order of their row; the first box is the "$" in row 2, column 3.
    EXPECT_EQ(s.object("Level3_BoxObject0")->position(), s.cell(2, 3));
    // The drawing order is the row's index from the top, so a lower row is drawn over the one
    // above it. Box 5 is the last "$" of row 3, and wall 21 ends row 4.
    EXPECT_EQ(s.order("Level3_BoxObject0"), 2);
    EXPECT_EQ(s.order("Level3_BoxObject5"), 3);
    EXPECT_EQ(s.order("Level3_WallObject0"), 0);
    EXPECT_EQ(s.order("Level3_WallObject21"), 4);
    EXPECT_EQ(s.object("Level3_BGbject0")->position(), Vec3(-21, -11, 0));
    EXPECT_EQ(s.object("Level3_BGbject298")->position(), Vec3(23, 13, 0));

    // 8 columns: x from -7 to 7; 5 rows: y from 5 to -3. The extents always include 0.
    EXPECT_EQ(lc.StartPositionX, -7);
    EXPECT_EQ(lc.StartPositionZ, 5);
    EXPECT_EQ(lc.minPositionX, -7);
    EXPECT_EQ(lc.maxPositionX, 7);
    EXPECT_EQ(lc.minPositionZ, -3);
    EXPECT_EQ(lc.maxPositionZ, 5);

    // The worker stands on the "+" of row 2.
    EXPECT_EQ(s.workerPosition(), s.cell(2, 1));
    EXPECT_EQ(s.worker().pos, s.cell(2, 1));
    // Cells are two units apart, counted right and down from the start position: row 2, column 1
    // gives x = -7 + 2 * 1 = -5 and y = 5 - 2 * 2 = 1.
    EXPECT_TRUE(s.log().contains("Player Position:(-5.00, 1.00)"));
}

TEST(LevelBuild, TileNamesKeepCountingIntoTheNextLevelAndOldObjectsGo) {
    PlayScene s({{1, {"#####", "#@$.#", "#####"}}, {2, {"######", "#@ $.#", "######"}}});
    s.start(1);
    EXPECT_NE(s.object("Level1_BGbject0"), nullptr);
    EXPECT_NE(s.object("Level1_BGbject298"), nullptr);
    s.lc().NextLevel();
    s.waitForBuild();
    EXPECT_EQ(s.lc().currentLevel, 2);
    EXPECT_EQ(countNamed("Level1_"), 0);
    // The tile counter is not reset between levels: level 1 used 0 to 298, so level 2 gets 299 to
    // 597 and BGCount reaches 2 * 299 = 598. Box numbers do start again at 0, as the last check
    // shows.
    EXPECT_EQ(s.object("Level2_BGbject298"), nullptr);
    EXPECT_NE(s.object("Level2_BGbject299"), nullptr);
    EXPECT_NE(s.object("Level2_BGbject597"), nullptr);
    EXPECT_EQ(s.lc().BGCount, 598);
    EXPECT_EQ(s.lc().Targets, 1);
    EXPECT_EQ(s.object("Level2_BoxObject0")->position(), s.cell(1, 3));
}

TEST(LevelBuild, ThirdBoxOfLevelTwelveIsBoxObject2) {
    PlayScene s({{1, {"###", "#@#", "###"}}, {12, {"#######", "#@$$$ #", "#...  #", "#######"}}});
    s.start(12);
    EXPECT_NE(s.object("Level12_BoxObject2"), nullptr);
    EXPECT_EQ(s.object("Level12_BoxObject3"), nullptr);
    // Boxes are numbered from 0 along the row, so those in columns 2, 3 and 4 are 0, 1 and 2.
    EXPECT_EQ(s.object("Level12_BoxObject2")->position(), s.cell(1, 4));
}

TEST(LevelBuild, AMapCellIsACharacterWhateverItsBytes) {
    // Two-byte "é" and three-byte "→" stand before the worker in its row; it still starts in the
    // fourth cell, next to its box, and the walls stand in their columns.
    PlayScene s({{1, {"######", "#\xC3\xA9\xE2\x86\x92@$.#", "########"}, "R"}});
    s.start(1);
    // The width comes from the longest row, the last one with 8 characters. The middle row has 7
    // characters in 10 bytes, so counting bytes would give 10 here and put the worker in column 6.
    EXPECT_EQ(s.lc().DimensionX, 8);
    EXPECT_TRUE(playtest::near(s.workerPosition(), s.cell(1, 3)));
    EXPECT_EQ(s.object("Level1_BoxObject0")->position(), s.cell(1, 4));
    // One push takes the box from column 4 onto the target in column 5; RunCompleted turns false
    // when the level is solved.
    s.go('R');
    EXPECT_FALSE(s.worker().RunCompleted);
}

TEST(LevelBuild, CameraFitsTheMapByItsShapeAndTheScreen) {
    // Some maps appear twice to show the effect of the screen: 12x7 needs 11 on 1920x1080 but 12
    // on the narrower 1024x768, and 15x8 goes from 14 to 15 in the same way.
    struct Case {
        int width, height;
        int screenW, screenH;
        float size;
    } cases[] = {
        {8, 8, 1920, 1080, 9},   {10, 9, 1920, 1080, 10}, {12, 7, 1920, 1080, 11}, {12, 7, 1024, 768, 12},
        {15, 8, 1600, 1000, 14}, {15, 8, 1300, 1000, 15}, {9, 8, 1024, 768, 9},    {6, 6, 1920, 1080, 7},
    };
    for (const Case& c : cases) {
        // Only the map's dimensions matter here, so it is solid wall with a worker at row 1,
        // column 1.
        std::vector<std::string> rows(c.height, std::string(c.width, '#'));
        rows[1][1] = '@';
        EngineConfig config;
        config.device.screenWidth = c.screenW;
        config.device.screenHeight = c.screenH;
        config.windowWidth = c.screenW;
        config.windowHeight = c.screenH;
        PlayScene s({{1, rows}}, 1.0 / 60.0, config);
        s.start(1);
        auto* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->orthographicSize, c.size)
            << c.width << "x" << c.height << " on " << c.screenW << "x" << c.screenH;
        const auto& lc = s.lc();
        // The camera stands midway between the extents, so the map is centred even where its cells
        // are not symmetric about 0.
        EXPECT_EQ(camera->gameObject()->position(), Vec3((lc.minPositionX + lc.maxPositionX) / 2,
                                                         (lc.minPositionZ + lc.maxPositionZ) / 2, -10));
    }
}

TEST(LevelBuild, CameraFitKeepsTheTableWhereTheLevelShowsAndGrowsWhereItWouldBeCut) {
    struct Case {
        int width, height;
        float screenW, screenH;
        Rect field;  // clear of the controls
        float size;  // 0: grown until the level just fits the field
    } cases[] = {
        // Landscape, side columns of 224 reference units: the table's sizes stand.
        {8, 8, 1920, 1080, {224, 0, 1472, 1080}, 9},
        {10, 9, 1920, 1080, {224, 0, 1472, 1080}, 10},
        {12, 7, 1920, 1080, {224, 0, 1472, 1080}, 11},
        {12, 7, 1024, 768, {120, 0, 784, 768}, 12},
        {20, 13, 2560, 1080, {300, 0, 1960, 1080}, 19},
        // Portrait and square screens, and a field narrowed by the controls: grown.
        {20, 13, 720, 1280, {12, 260, 696, 760}, 0},
        {12, 7, 1080, 2340, {20, 400, 1040, 1500}, 0},
        {8, 8, 900, 900, {100, 80, 700, 740}, 0},
        {12, 7, 1024, 768, {200, 0, 624, 768}, 0},
    };
    for (const Case& c : cases) {
        // A cell is two units wide, so half the level's width in units equals its number of
        // columns: 8 columns have centres from -7 to 7 and edges at -8 and 8.
        const float halfW = static_cast<float>(c.width), halfH = static_cast<float>(c.height);
        const float size = cameraFitSize(c.width, c.height, halfW, halfH, c.screenW, c.screenH, c.field);
        const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height) + " on " +
                                  std::to_string(static_cast<int>(c.screenW)) + "x" +
                                  std::to_string(static_cast<int>(c.screenH));
        if (c.size > 0) {
            EXPECT_EQ(size, c.size) << where;
        }
        // The level's box, centred on the screen, lies in the field; a little less would cut it.
        const float k = c.screenH / 2 / size;
        const Rect level{c.screenW / 2 - halfW * k, c.screenH / 2 - halfH * k, 2 * halfW * k, 2 * halfH * k};
        EXPECT_TRUE(layout::inside(level, c.field)) << where;
        // Only grown sizes are held to a tight fit, since the table's sizes may leave a margin.
        // For 8x8 on 900x900 the field leaves 350 pixels to each side of the centre, so k is at
        // most 350 / 8 = 43.75 and the size at least 450 / 43.75, about 10.29; 2% less no longer
        // fits.
        if (c.size == 0) {
            const float k2 = c.screenH / 2 / (size * 0.98f);
            const Rect bigger{c.screenW / 2 - halfW * k2, c.screenH / 2 - halfH * k2, 2 * halfW * k2,
                              2 * halfH * k2};
            EXPECT_FALSE(layout::inside(bigger, c.field)) << where << ": grown more than needed";
        }
    }
}

TEST(LevelBuild, FirstStartWritesANewRecordAndADamagedOneIsMovedAside) {
    namespace fs = std::filesystem;
    {
        PlayScene s({{1, {"#####", "#@$.#", "#####"}}});
        s.start(1);
        auto saved = puzzle::readProgressFile(s.dataDir() + "/game.data");
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(*saved, puzzle::newProgressValues());
        EXPECT_EQ(s.lc().coins, 10);
        // A missing record is a normal first start and logs no error, unlike the damaged one
        // below.
        EXPECT_EQ(s.log().count(log::Level::Error), 0);
    }
    {
        PlayScene s({{1, {"#####", "#@$.#", "#####"}}});
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the level start reads it.
        std::ofstream(s.dataDir() + "/game.data") << "not a record";
        s.start(1);
        EXPECT_EQ(s.log().count(log::Level::Error), 1);
        EXPECT_TRUE(fs::exists(s.dataDir() + "/game.data.damaged"));
        auto saved = puzzle::readProgressFile(s.dataDir() + "/game.data");
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(*saved, puzzle::newProgressValues());
    }
}

TEST(LevelBuild, LevelStartRequestsAnInterstitialAndNextLevelShowsOne) {
    PlayScene s({{1, {"#####", "#@$.#", "#####"}}, {2, {"#####", "#@$.#", "#####"}}});
    // The controller goes into the persistent scene before the start, so it is there when the
    // level start and NextLevel() look for it.
    s.engine().persistentScene().createObject("AdControl")->addComponent<AdControl>();
    auto requests = [&] {
        int n = 0;
        for (const auto& line : s.log().lines()) n += line.text == "Loading the interstitial ad.";
        return n;
    };
    EXPECT_EQ(requests(), 1) << "the controller's own request at its creation";
    s.start(1);
    EXPECT_EQ(requests(), 2) << "the level start finds none loaded yet";
    s.lc().NextLevel();
    // Either line proves that NextLevel() tried to show an ad. The test does not depend on whether
    // one had loaded, and the next level has to be built in both cases.
    EXPECT_TRUE(s.log().contains("Showing interstitial ad.") ||
                s.log().contains("Interstitial ad is not ready yet."));
    s.waitForBuild();
    EXPECT_EQ(s.lc().currentLevel, 2);
}
