#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/BidirectionalSearch.h"
#include "solver/LevelSolver.h"

#include "LevelTestMaps.h"

using namespace cw::levels;

namespace {

using cw::levels::test::crowdedRoom;
using cw::levels::test::parse;

struct Searcher {
    const char* name;
    SolveResult (*solve)(const PuzzleMap&, const GreedyLimits&);
};
const Searcher kSearchers[] = {
    {"pulls", solveByPulls}, {"both ends", solveBidirectional}, {"pushes", solveByPushesGreedy}};

// A goal area in the corner that must be filled from the back (a generated level of the Hard pack).
const std::vector<std::string> kGoalCorner = {
    " #######", "## @   #", "#  $$$ #", "#      #", "#    $ #",
    "#     ##", "#. # $#",  "#.    #",  "#... ##",  "######",
};

}  // namespace

TEST(BidirectionalSearch, SolutionsReplayAndAreNeverCalledOptimal) {
    const std::vector<std::vector<std::string>> cases = {
        {"#####", "#@$.#", "#####"},
        // The worker must go round; the solved position leaves it in one of two areas.
        {"#######", "#  .  #", "# #$# #", "#  @  #", "#######"},
        // A box already home.
        {"########", "#   .  #", "# $$ # #", "#  @.* #", "########"},
        // Boxes in a line into a dead-end corridor: the far target first.
        {"##########", "#@ $ $ ..#", "#      ###", "##########"},
        kGoalCorner,
    };
    for (const auto& rows : cases) {
        SCOPED_TRACE(rows[1]);
        PuzzleMap map = parse(rows);
        SolveResult fewest = solveLevel(map, SolveOptions{.metric = Metric::Pushes});
        ASSERT_EQ(fewest.status, SolveStatus::Solved);
        for (const Searcher& s : kSearchers) {
            SCOPED_TRACE(s.name);
            SolveResult r = s.solve(map, {});
            ASSERT_EQ(r.status, SolveStatus::Solved);
            EXPECT_FALSE(r.optimal);
            bool solved = false;
            int pushes = 0;
            EXPECT_TRUE(replaySolution(map, r.solution, &solved, &pushes));
            EXPECT_TRUE(solved);
            EXPECT_EQ(pushes, r.pushes);
            EXPECT_EQ(static_cast<int>(r.solution.size()), r.moves);
            EXPECT_GE(r.pushes, fewest.pushes);
        }
    }
}

TEST(BidirectionalSearch, BothEndsSettleAGoalAreaThePushesAloneStruggleWith) {
    PuzzleMap map = parse(kGoalCorner);
    SolveResult both = solveBidirectional(map, {});
    ASSERT_EQ(both.status, SolveStatus::Solved);
    ASSERT_GT(both.nodes, 0u);
    GreedyLimits limits;
    limits.nodeLimit = both.nodes * 10;
    limits.featureCells = false;
    EXPECT_EQ(solveByPushesGreedy(map, limits).status, SolveStatus::GaveUp);
    // Over feature cells the pushes alone fill it too: the packing order leads them.
    limits.featureCells = true;
    EXPECT_EQ(solveByPushesGreedy(map, limits).status, SolveStatus::Solved);

    // The solver's fallback is the search from both ends, the pushes-only one on request.
    SolveOptions options;
    options.nodeLimit = 1;
    options.fallbackNodeLimit = limits.nodeLimit;
    SolveResult r = solveLevel(map, options);
    ASSERT_EQ(r.status, SolveStatus::Solved);
    EXPECT_FALSE(r.optimal);
    bool solved = false;
    EXPECT_TRUE(replaySolution(map, r.solution, &solved));
    EXPECT_TRUE(solved);
    options.fallback = SolveOptions::Fallback::Forward;
    EXPECT_EQ(solveLevel(map, options).status, SolveStatus::GaveUp);
}

TEST(BidirectionalSearch, UnsolvablePositionsAreNeverSolved) {
    const std::vector<std::vector<std::string>> cases = {
        {"#######", "#  .  #", "# $$  #", "# $$ @#", "#...  #", "#######"},  // 2x2 block of boxes
        {"######", "#@ $ #", "#  # #", "#.   #", "######"},                  // box on a wall without target
        // Each box alone could reach a target; side by side, neither can leave the row alive.
        {"########", "#.   . #", "#  $$  #", "## ## ##", " #@   #", " ######"},
    };
    for (const auto& rows : cases) {
        SCOPED_TRACE(rows[1]);
        PuzzleMap map = parse(rows);
        ASSERT_EQ(solveLevel(map).status, SolveStatus::Unsolvable);
        for (const Searcher& s : kSearchers) {
            SCOPED_TRACE(s.name);
            EXPECT_EQ(s.solve(map, {}).status, SolveStatus::Unsolvable);
            GreedyLimits tight;
            tight.nodeLimit = 1;
            EXPECT_NE(s.solve(map, tight).status, SolveStatus::Solved);
        }
    }
    // Out of nodes on a solvable level: given up, not unsolvable.
    GreedyLimits tight;
    tight.nodeLimit = 3;
    EXPECT_EQ(solveBidirectional(parse(kGoalCorner), tight).status, SolveStatus::GaveUp);
}

TEST(BidirectionalSearch, StopIsPolledWithinAFewNodesWithManyBoxes) {
    const PuzzleMap map = crowdedRoom();
    ASSERT_EQ(map.boxes.size(), 60u);
    for (const Searcher& s : kSearchers) {
        SCOPED_TRACE(s.name);
        int calls = 0;
        GreedyLimits limits;
        limits.stop = [&] { return ++calls >= 3; };
        SolveResult r = s.solve(map, limits);
        EXPECT_EQ(r.status, SolveStatus::GaveUp);
        EXPECT_LT(r.nodes, 16u);
    }
}
