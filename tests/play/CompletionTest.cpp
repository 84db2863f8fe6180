// Boxes on targets, the completion test, scoring, the bonus coin, the save and the next level.
#include "PlayFixture.h"
#include "puzzle/ProgressRecord.h"
#include "render/Camera.h"
#include "render/ParticleSystem.h"

using namespace cw;
using playtest::FixtureLevel;
using playtest::PlayScene;

namespace {

// One push solves level 1 and two steps solve level 2; walking back and forth adds steps in pairs.
const FixtureLevel kOnePush{1, {"######", "# @$.#", "######"}, "R"};
// A lower-case letter is a plain step and an upper-case one a push: r walks from column 3 to 4,
// then R moves the box from 5 to 6. Column 2 stays free for detours to the left.
const FixtureLevel kTwoSteps{2, {"#######", "#  @ $.#", "#######"}, "rR"};

// Reads the record from disk, not from the running game. A failed read fails the test but yields
// default values, so the caller can go on without touching an empty optional.
puzzle::ProgressValues savedRecord(PlayScene& s) {
    auto v = puzzle::readProgressFile(s.dataDir() + "/game.data");
    EXPECT_TRUE(v.has_value());
    return v.value_or(puzzle::ProgressValues{});
}

// Call this before the level start, which is when the game reads the record. A failed save ends
// this helper alone; the calling test runs on with the failure recorded.
void writeRecord(PlayScene& s, const puzzle::ProgressValues& v) {
    ASSERT_TRUE(puzzle::saveProgressFile(s.dataDir() + "/game.data", v));
}

/// Completes level 1 or 2 in `steps` steps.
void solveIn(PlayScene& s, int steps) {
    // The level must already be started, since the current level picks the fixture.
    const FixtureLevel& level = s.lc().currentLevel == 1 ? kOnePush : kTwoSteps;
    // Each detour costs two steps: 7 steps on level 1 are three times lr and then R, 38 on level 2
    // are eighteen detours and then rR.
    const int detours = (steps - static_cast<int>(level.solution.size())) / 2;
    // Integer division drops a remainder, so this catches counts that detours can't reach: level 1
    // takes odd counts, level 2 even ones.
    ASSERT_EQ(detours * 2 + static_cast<int>(level.solution.size()), steps);
    for (int i = 0; i < detours; ++i) s.play("lr");
    s.play(level.solution);
    // RunCompleted is true while the level is still being played and turns false on completion.
    ASSERT_FALSE(s.worker().RunCompleted) << "not completed in " << steps << " steps";
}

}  // namespace

// The ratio of steps to reference decides: 11/11 and 21/20 give three stars, 11/10 two, 6/5 and
// 7/5 one, and 38/27, about 1.407, none. The values 1.1, 1.2 and 1.4 have no exact binary form, so
// the precision can decide on which side of a limit they fall.
TEST(LevelCompletion, StarsCompareStepsWithTheReferenceInSinglePrecision) {
    struct Case {
        int level, steps, reference, stars;
    } cases[] = {{1, 21, 20, 3}, {2, 6, 5, 1}, {1, 7, 5, 1}, {2, 38, 27, 0}, {1, 11, 11, 3}, {1, 11, 10, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.steps) + "/" + std::to_string(c.reference));
        PlayScene s({kOnePush, kTwoSteps});
        puzzle::ProgressValues before = puzzle::newProgressValues();
        // Levels count from 1 and the arrays from 0, so index c.level belongs to the level after
        // the one played.
        before.levelBestSteps2[c.level] = -1;  // the next level is locked
        writeRecord(s, before);
        s.start(c.level);
        s.lc().OriginalLevelBestMove2[c.level - 1] = c.reference;
        solveIn(s, c.steps);
        EXPECT_TRUE(s.lc().lockControlPad);
        EXPECT_EQ(s.lc().levelBestSteps2[c.level - 1], c.steps);
        EXPECT_EQ(s.lc().levelStars2[c.level - 1], c.stars);
        const auto saved = savedRecord(s);
        EXPECT_EQ(saved.levelBestSteps2[c.level - 1], c.steps);
        EXPECT_EQ(saved.levelStars2[c.level - 1], c.stars);
        EXPECT_EQ(saved.levelBestSteps2[c.level], 0) << "completion opens the next level";
    }
}

// The coin needs no stored steps, a count no higher than the reference of 5, and no automatic
// solving; each of the last three rows breaks one of these.
TEST(LevelCompletion, BonusCoinOnlyForAFirstCompletionWithinTheReference) {
    struct Case {
        const char* what;
        int storedSteps;
        int steps;
        bool autoSolving;
        bool bonus;
    } cases[] = {
        {"first completion within the reference", 0, 3, false, true},
        {"first completion on the reference", 0, 5, false, true},
        {"first completion over the reference", 0, 7, false, false},
        {"completed before", 25, 3, false, false},
        {"played automatically", 0, 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayScene s({kOnePush});
        puzzle::ProgressValues before = puzzle::newProgressValues();
        before.levelBestSteps2[0] = c.storedSteps;
        before.coins = 4;
        writeRecord(s, before);
        s.start(1);
        s.lc().OriginalLevelBestMove2[0] = 5;
        s.lc().IsAutoSolving = c.autoSolving;
        solveIn(s, c.steps);
        EXPECT_EQ(s.lc().IsGetBonusDiamond, c.bonus);
        EXPECT_FALSE(s.lc().IsAutoSolving);
        EXPECT_TRUE(s.animator().getBool("win"));
        EXPECT_EQ(s.lc().coins, 4) << "the coin comes at the end of the dance";
        // The win flag is up during the dance; after 3.5 seconds it is down again and the coin has
        // been both added and saved.
        s.engine().runFor(3.5);
        EXPECT_FALSE(s.animator().getBool("win"));
        EXPECT_EQ(s.lc().coins, c.bonus ? 5 : 4);
        EXPECT_EQ(savedRecord(s).coins, c.bonus ? 5 : 4);
        EXPECT_EQ(savedRecord(s).levelBestSteps2[0], c.steps) << "the latest completion replaces the count";
    }
}

TEST(LevelCompletion, NextLevelOfTheLastLevelIsTheFirst) {
    PlayScene s({{1, {"####", "#@ #", "####"}}, {750, {"#####", "#@$.#", "#####"}, "R"}});
    s.start(750);
    s.go('r');
    ASSERT_FALSE(s.worker().RunCompleted);
    // The whole record is compared, so a change to another level's entry fails the test too.
    auto expected = puzzle::newProgressValues();
    expected.levelBestSteps2[749] = 1;
    expected.levelStars2[749] = LevelControl::starsFor(1, s.lc().OriginalLevelBestMove2[749]);
    EXPECT_EQ(savedRecord(s), expected) << "completing level 750 touches no other entry";
    s.lc().NextLevel();
    s.waitForBuild();
    EXPECT_EQ(Settings::control->SelectedLevel, 1);
    EXPECT_EQ(s.lc().currentLevel, 1);
    EXPECT_TRUE(Settings::control->IsFromLevel);
}

class CompletionAtFrameRate : public ::testing::TestWithParam<double> {};

// The moving box starts in column 3. The second r pushes it to 4, l and r walk away and back, and
// the final push takes it to 5, which makes five steps.
TEST_P(CompletionAtFrameRate, FiresInTheFrameTheMovedBoxComesToRest) {
    // Three targets: two boxes start on theirs, the third box goes onto its own with the last push;
    // walks on the way never complete the level.
    PlayScene s({{1, {"########", "#*     #", "#@ $ .*#", "########"}, "rR"}}, 1.0 / GetParam());
    s.start(1);
    // The count follows contacts found during a frame, so one frame has to run before it can be
    // read.
    s.engine().frame();
    EXPECT_EQ(s.lc().Completed, 2);
    EXPECT_EQ(s.lc().Targets, 3);
    s.go('r');
    s.go('r');
    s.go('l');
    s.go('r');
    EXPECT_TRUE(s.worker().RunCompleted);
    // The last push is started without waiting for it to settle, so that each frame of the glide
    // can be looked at.
    s.worker().GoRight();
    long frames = 0;
    // The limit of 100 frames ends the wait if completion never comes, and the check after the
    // loop then fails.
    while (s.worker().RunCompleted && frames < 100) {
        s.engine().frame();
        ++frames;
        if (s.worker().RunCompleted) {
            EXPECT_TRUE(s.worker().boxmove) << "the box rested without completing the level";
        }
    }
    ASSERT_FALSE(s.worker().RunCompleted);
    EXPECT_FALSE(s.worker().boxmove);
    EXPECT_TRUE(playtest::near(s.object("Level1_BoxObject1")->position(), s.cell(2, 5)));
    EXPECT_EQ(s.lc().Completed, 3);
    EXPECT_EQ(s.lc().levelBestSteps2[0], 5);
}

// The lower box leaves its target for the bare cell beside it, so the count drops from 2 to 1, its
// picture changes back and the level stays in play.
TEST_P(CompletionAtFrameRate, PushingABoxOffATargetNeverCompletes) {
    PlayScene s({{1, {"#####", "# * #", "#@* #", "#####"}}}, 1.0 / GetParam());
    s.start(1);
    s.engine().frame();
    ASSERT_EQ(s.lc().Completed, 2);
    s.go('r');
    EXPECT_TRUE(s.worker().RunCompleted);
    EXPECT_EQ(s.lc().Completed, 1);
    const auto* sprite = s.object("Level1_BoxObject1")->getComponent<SpriteRenderer>();
    EXPECT_EQ(sprite->picture, Picture::load("Sprites/Box"));
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, CompletionAtFrameRate, ::testing::Values(60.0, 30.0, 12.0, 10.0));

// The first push takes the box from column 2 to 3. Then drru walks round below it to column 4, and
// l pushes it back: 1 + 4 + 1 = 6 steps.
TEST(LevelCompletion, ABoxPushedOffAndBackOnCountsAndShowsItsPlace) {
    PlayScene s({{1, {"######", "#@*  #", "#    #", "######"}}});
    s.start(1);
    s.engine().frame();
    const auto* sprite = s.object("Level1_BoxObject0")->getComponent<SpriteRenderer>();
    EXPECT_EQ(s.lc().Completed, 1);
    EXPECT_EQ(sprite->picture, Picture::load("Sprites/BoxOnTarget"));
    s.go('r');
    EXPECT_EQ(s.lc().Completed, 0);
    EXPECT_EQ(sprite->picture, Picture::load("Sprites/Box"));
    s.play("drru");
    s.go('l');
    EXPECT_EQ(s.lc().Completed, 1);
    EXPECT_EQ(sprite->picture, Picture::load("Sprites/BoxOnTarget"));
    EXPECT_FALSE(s.worker().RunCompleted);
    EXPECT_EQ(s.lc().levelBestSteps2[0], 6);
}

TEST(LevelCompletion, CelebrationThrowsConfettiFromTheTopOfTheViewThatFallsAndFades) {
    PlayScene s({kOnePush, kTwoSteps});
    s.start(1);
    auto* confetti = s.engine().activeScene().find("Confetti")->getComponent<ParticleSystem>();
    ASSERT_NE(confetti, nullptr);
    EXPECT_EQ(confetti->particleCount(), 0);
    solveIn(s, 1);
    s.engine().frame();
    ASSERT_GT(confetti->particleCount(), 100);
    Camera* cam = Camera::main();
    // The orthographic size is half the height of the view, so this is the y of its upper edge.
    const float top = cam->object().position().y + cam->orthographicSize;
    float highest = -1e9f, meanY = 0;
    for (const Particle& p : confetti->particles()) {
        highest = std::max(highest, p.position.y);
        meanY += p.position.y / static_cast<float>(confetti->particleCount());
    }
    float lowest = 1e9f;
    for (const Particle& p : confetti->particles()) lowest = std::min(lowest, p.position.y);
    EXPECT_GT(highest, top);
    // Right after the start the pieces lie in a band around the top edge: with a half height of
    // 10, from 2 below it to 7 above it.
    EXPECT_LT(highest, top + cam->orthographicSize * 0.7f);
    EXPECT_GT(lowest, top - cam->orthographicSize * 0.2f) << "every piece starts at the top edge";
    s.engine().runFor(1.5);
    float laterY = 0;
    for (const Particle& p : confetti->particles())
        laterY += p.position.y / static_cast<float>(confetti->particleCount());
    EXPECT_LT(laterY, meanY - cam->orthographicSize * 0.3f) << "the pieces fall through the view";
    s.engine().runFor(2.5);
    EXPECT_EQ(confetti->particleCount(), 0) << "gone before the completed popup settles";
}
