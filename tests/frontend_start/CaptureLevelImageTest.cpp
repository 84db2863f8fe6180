// The thumbnail capture scene on packs of its own: the pictures' names and sizes, the view of each
// picture, the floor pieces under boxes and the background grid laid once.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "Engine.h"
#include "Files.h"
#include "TestSupport.h"
#include "render/Camera.h"
#include "tools/captureLevelImage.h"

using namespace cw;
namespace fs = std::filesystem;

namespace {

// Level 1 is 9 columns by 5 rows: two "$" boxes, one "*" box on a target and one more target. Level 2's
// walls all lie right of and above the origin once placed. Level 3 has no block.
const char* kEntrance =
    "Level 1\n"
    "Wide\n"
    "#########\n"
    "#@ $ *  #\n"
    "# $   . #\n"
    "#   .   #\n"
    "#########\n"
    "\n"
    "Author: test\n"
    "\n"
    "rrr\n"
    "\n"
    "Level 2\n"
    "Corner\n"
    "##\n"
    "#@\n"
    "\n"
    "u\n";

class CaptureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::ofstream(resources.path() / "Entrance.txt") << kEntrance;
        EngineConfig config;
        config.dataDir = resources.str();
        config.device.screenWidth = 64;
        config.device.screenHeight = 48;
        h = std::make_unique<cwtest::HeadlessEngine>(config);
        // Each half-second wait takes five frames.
        h->engine.setFixedDelta(0.1);
        h->engine.loadScene("CaptureLevelImages");
        tool = h->scene().findObjectOfType<captureLevelImage>();
        ASSERT_NE(tool, nullptr);
    }

    /// Runs until level `level` has been built (its capture is still due).
    void runToLevel(int level) {
        ASSERT_TRUE(h->engine.runUntil([&] { return tool->capturingLevel() == level; }));
    }

    int countNamed(const std::string& prefix, const char* tag) {
        int n = 0;
        for (SceneObject* o : findObjectsWithTag(tag))
            n += o->name.rfind(prefix, 0) == 0 && !o->isDestroyPending();
        return n;
    }

    cwtest::TempDir resources;
    std::unique_ptr<cwtest::HeadlessEngine> h;
    captureLevelImage* tool = nullptr;
};

TEST_F(CaptureTest, ANineByFiveLevelIsFramedWithSizeNineOnItsWalls) {
    runToLevel(1);
    EXPECT_EQ(tool->DimensionX, 9);
    EXPECT_EQ(tool->DimensionZ, 5);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 9.0f);
    // Columns -7 to 9, rows 5 to -3: the walls' middle.
    EXPECT_EQ(camera->gameObject()->position(), Vec3(1, 1, -10));
    EXPECT_EQ(camera->gameObject()->eulerAngles(), Vec3(0, 0, 0));
    ASSERT_TRUE(tool->lit);
    EXPECT_FLOAT_EQ(tool->lit->intensity, 0.6f);
    EXPECT_EQ(tool->lit->gameObject()->eulerAngles(), Vec3(0, 0, 0));

    // "$" cells get a floor piece named by the targets placed so far; "*" gets a target and a box only.
    EXPECT_EQ(countNamed("Level1_BoxObject", "box"), 3);
    EXPECT_EQ(countNamed("Level1_TargetObject", "target"), 3);
    EXPECT_EQ(countNamed("Level1_WallObject", "wall"), tool->WallCount);
    std::multiset<std::string> floors;
    for (SceneObject* o : findObjectsWithTag("bg"))
        if (o->name.find("_BGObject") != std::string::npos) floors.insert(o->name);
    EXPECT_EQ(floors, (std::multiset<std::string>{"Level1_BGObject0", "Level1_BGObject1"}));
    EXPECT_EQ(tool->Targets, 3);

    // The worker stands on its start cell.
    EXPECT_EQ(findWithTag("Player")->position(), Vec3(-5, 3, 0));
}

TEST_F(CaptureTest, ExtentsStartAtTheOriginAndTheGridIsLaidOnce) {
    runToLevel(2);
    // Level 2's walls stand at x = -1 and 1 and y = 3 and 1: all above the origin, which still counts.
    EXPECT_FLOAT_EQ(tool->minPositionX, -1.0f);
    EXPECT_FLOAT_EQ(tool->maxPositionX, 1.0f);
    EXPECT_FLOAT_EQ(tool->minPositionZ, 0.0f);
    EXPECT_FLOAT_EQ(tool->maxPositionZ, 3.0f);
    EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, 2.0f);
    EXPECT_EQ(Camera::main()->gameObject()->position(), Vec3(0, 1.5f, -10));
    // The 400 background tiles were named once, with the level the scene started with.
    int grid = 0;
    for (SceneObject* o : h->scene().allObjects()) grid += o->name.rfind("Level0_BGbject", 0) == 0;
    EXPECT_EQ(grid, 400);
    EXPECT_EQ(tool->BGCount, 400);
    EXPECT_EQ(h->scene().find("Level0_BGbject0")->position(), Vec3(-19, -19, 0));
    EXPECT_EQ(h->scene().find("Level0_BGbject399")->position(), Vec3(19, 19, 0));
    // The first level's objects are gone.
    EXPECT_EQ(countNamed("Level1_", "box") + countNamed("Level1_", "wall") + countNamed("Level1_", "bg"), 0);
}

TEST_F(CaptureTest, WritesLevel1To750AtTheScreensSizeAndNothingElse) {
    ASSERT_TRUE(h->engine.runUntil([&] { return tool->finished(); }, 20000));
    h->engine.frame();
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(h->dataDir.path())) names.insert(entry.path().filename());
    std::set<std::string> expected;
    for (int n = 1; n <= 750; ++n) expected.insert("Level" + std::to_string(n) + ".png");
    EXPECT_EQ(names, expected);
    SDL_Surface* picture = IMG_Load((h->dataDir.path() / "Level1.png").c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 64);
    EXPECT_EQ(picture->h, 48);
    SDL_FreeSurface(picture);
    // The scene stays on the last level.
    EXPECT_EQ(tool->currentLevel, 750);
}

}  // namespace
