// What a level start reads and keeps, what a completion writes beyond its own level, the counts that
// the box and target behaviours keep, and the level music of each pack.
#include "PlayFixture.h"
#include "audio/AudioSource.h"
#include "physics/Collider2D.h"
#include "play/Box.h"
#include "play/LevelTarget.h"
#include "puzzle/ProgressRecord.h"

using namespace cw;
using playtest::FixtureLevel;
using playtest::PlayScene;

namespace {

const FixtureLevel kOnePush{1, {"######", "# @$.#", "######"}, "R"};

// Replaces the file that a level start reads; values already loaded into the running level stay
// until the next start.
void writeRecord(PlayScene& s, const puzzle::ProgressValues& v) {
    ASSERT_TRUE(puzzle::saveProgressFile(s.dataDir() + "/game.data", v));
}

}  // namespace

// The stored step count of the next level is -1 when locked, 0 when open but not yet completed,
// and positive once completed. Completing level 1 turns -1 into 0 and leaves 0 and 17 alone; the
// stars keep their value in all three cases.
TEST(LevelState, ACompletionOpensALockedNextLevelAndKeepsAPlayedOnesSteps) {
    for (int next : {-1, 0, 17}) {
        SCOPED_TRACE(next);
        PlayScene s({kOnePush});
        puzzle::ProgressValues v = puzzle::newProgressValues();
        v.levelBestSteps2[1] = next;
        v.levelStars2[1] = next > 0 ? 2 : -1;
        writeRecord(s, v);
        s.start(1);
        s.play("R");
        ASSERT_FALSE(s.worker().RunCompleted);
        EXPECT_EQ(s.lc().levelBestSteps2[1], next == -1 ? 0 : next);
        EXPECT_EQ(s.lc().levelStars2[1], next > 0 ? 2 : -1);
        auto saved = puzzle::readProgressFile(s.dataDir() + "/game.data");
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->levelBestSteps2[1], next == -1 ? 0 : next);
    }
}

// A full count is not enough to complete a level: the push takes Completed from 1 to 0, undo
// brings it back to 1, but Steps is 0 again, so play goes on and no step count is stored.
TEST(LevelState, UndoBackToNoStepsNeverCompletes) {
    // The box starts on its target; pushed off and pulled back by undo, the count is full again but no
    // step is left.
    PlayScene s({{1, {"######", "#@*  #", "######"}}});
    s.start(1);
    s.play("R");
    EXPECT_EQ(s.lc().Completed, 0);
    s.lc().Undo();
    // Undo has to finish moving things before the counts can be read.
    s.settle();
    EXPECT_EQ(s.lc().Steps, 0);
    EXPECT_EQ(s.lc().Completed, 1);
    EXPECT_TRUE(s.worker().RunCompleted);
    EXPECT_EQ(s.lc().levelBestSteps2[0], 0);
}

// A level start replaces the progress held in memory with what is on disk, so anything not saved
// by then is lost.
TEST(LevelState, EveryLevelStartReadsTheRecordAgain) {
    PlayScene s({kOnePush, {2, {"######", "# @$.#", "######"}, "R"}});
    s.start(1);
    // No record has been written yet, so the coins are those of a new one.
    EXPECT_EQ(s.lc().coins, puzzle::kNewRecordCoins);
    puzzle::ProgressValues v = puzzle::newProgressValues();
    v.coins = 99;
    v.levelBestSteps2[1] = 12;
    writeRecord(s, v);
    // Setting the selected level alone loads nothing; StartSelectLevel begins the change, and the
    // build must finish before the new state is read.
    Settings::control->SelectedLevel = 2;
    s.lc().StartSelectLevel();
    s.waitForBuild();
    EXPECT_EQ(s.lc().coins, 99);
    EXPECT_EQ(s.lc().levelBestSteps2[1], 12);
}

// Author, best move and worker position outlive a level change unless the new level supplies them.
// The solution differs: it is emptied when the level has no block.
TEST(LevelState, AMissingHeaderOrWorkerKeepsWhatTheLastLevelSet) {
    // Level 4 has no block at all; level 5's map has no worker.
    PlayScene s({{3, {"######", "# @$.#", "######"}, "R"}, {5, {"#####", "# $.#", "#####"}, "R"}});
    s.start(3);
    // These planted values differ from the ones in the fixture headers, so it shows whether a
    // header has replaced them.
    s.lc().CurrentLevelAuthor = "Someone";
    s.lc().CurrentLevelBestMove = 42;
    const Vec3 start = s.lc().CurrentLevelPlayerOriginalPosition;
    EXPECT_EQ(start, s.cell(1, 2));
    // Level 5 comes last on purpose: its header sets the author and best move that the checks
    // after the loop expect.
    for (int level : {4, 5}) {
        Settings::control->SelectedLevel = level;
        s.lc().StartSelectLevel();
        s.waitForBuild();
        EXPECT_EQ(s.lc().CurrentLevelPlayerOriginalPosition, start) << level;
    }
    EXPECT_EQ(s.lc().CurrentLevelAuthor, "Test") << "level 5's header names its author";
    EXPECT_EQ(s.lc().CurrentLevelBestMove, 1);
    Settings::control->SelectedLevel = 4;
    s.lc().StartSelectLevel();
    s.waitForBuild();
    EXPECT_EQ(s.lc().CurrentLevelAuthor, "Test") << "no header: the last author stays";
    EXPECT_EQ(s.lc().CurrentLevelBestMove, 1);
    EXPECT_TRUE(s.lc().CurrentLevelSolution.empty());
}

// Box 0 and box 2 start on targets, and box 1 stands in column 4 beside the target in column 5.
// Each call of checkIfInTarget adds one for a box on a target, even if that box is already
// counted, so box 0 takes the count from 2 to 3.
TEST(LevelState, CheckIfInTargetCountsABoxOnATargetOnce) {
    PlayScene s({{1, {"#######", "#@* $.#", "#  *  #", "#######"}}});
    s.start(1);
    s.engine().frame();
    auto& lc = s.lc();
    ASSERT_EQ(lc.Completed, 2);
    Box* off = s.object("Level1_BoxObject1")->getComponent<Box>();
    Box* on = s.object("Level1_BoxObject0")->getComponent<Box>();
    off->checkIfInTarget();
    EXPECT_EQ(lc.Completed, 2) << "a box beside a target is not counted";
    EXPECT_EQ(off->gameObject()->getComponent<SpriteRenderer>()->picture, off->notOnTarget);
    on->checkIfInTarget();
    EXPECT_EQ(lc.Completed, 3);
    EXPECT_EQ(on->gameObject()->getComponent<SpriteRenderer>()->picture, on->onTarget);
    // Cleared first, so that the 2 comes from this one pass over the boxes and not from earlier
    // counting.
    lc.Completed = 0;
    lc.checkAllBoxWhenReset();
    EXPECT_EQ(lc.Completed, 2) << "the two boxes on targets, once each";
}

// The contact handlers are called directly and no frame runs between them, so physics can't change
// the count meanwhile. The two colliders are of the same kind; the tag of their object tells a box
// from a wall.
TEST(LevelState, LevelTargetCountsBoxesOnly) {
    PlayScene s({kOnePush});
    s.start(1);
    auto& lc = s.lc();
    Scene& scene = s.engine().activeScene();
    SceneObject* t = scene.createObject("counting target");
    auto* counter = t->addComponent<LevelTarget>();
    SceneObject* box = scene.createObject("a box");
    box->tag = "box";
    auto* boxCollider = box->addComponent<BoxCollider2D>();
    SceneObject* wall = scene.createObject("a wall");
    wall->tag = "wall";
    auto* wallCollider = wall->addComponent<BoxCollider2D>();
    // The level's own targets share this counter, so the checks compare with its value at this
    // point instead of zero.
    const int before = lc.Completed;
    counter->onTriggerBegin(*boxCollider);
    EXPECT_EQ(lc.Completed, before + 1);
    counter->onTriggerBegin(*wallCollider);
    EXPECT_EQ(lc.Completed, before + 1);
    counter->onTriggerEnd(*wallCollider);
    EXPECT_EQ(lc.Completed, before + 1);
    counter->onTriggerEnd(*boxCollider);
    EXPECT_EQ(lc.Completed, before);
}

// A pack holds 150 levels, so the clip number is (level - 1) / 150 + 1 in whole numbers: 150 gives
// 1, 151 gives 2 and 750 gives 5. The cases are the first and last level of each pack.
TEST(LevelState, EachPackHasItsMusic) {
    const std::pair<int, int> cases[] = {{1, 1},   {150, 1}, {151, 2}, {300, 2}, {301, 3},
                                         {450, 3}, {451, 4}, {600, 4}, {601, 5}, {750, 5}};
    for (auto [level, clip] : cases) {
        SCOPED_TRACE(level);
        PlayScene s({{level, {"######", "# @$.#", "######"}, "R"}});
        s.start(level);
        const LevelMove& w = s.worker();
        const std::shared_ptr<AudioClip> clips[] = {w.MusicClip1, w.MusicClip2, w.MusicClip3, w.MusicClip4,
                                                    w.MusicClip5};
        ASSERT_TRUE(w.LevelMusic);
        // Clip numbers start at 1 and the array at 0.
        EXPECT_EQ(w.LevelMusic->clip, clips[clip - 1]);
        // Without this, the check above would also pass if two packs shared a clip or if none had
        // been loaded.
        for (int other = 1; other <= 5; ++other)
            if (other != clip) {
                EXPECT_NE(clips[other - 1], clips[clip - 1]) << "the five clips differ";
            }
    }
}
