#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "solver/BidirectionalSearch.h"
#include "solver/FeatureSpace.h"
#include "solver/LevelSolver.h"

#include "LevelTestMaps.h"

using namespace cw::levels;

namespace {

using cw::levels::test::bruteForce;
using cw::levels::test::parse;
using cw::levels::test::randomBoard;

// The map cell of row `r`, column `c` of the rows it was read from (one cell of border all round).
int cellAt(const PuzzleMap& map, int r, int c) {
    return (r + 1) * map.width + c + 1;
}

// "Twenty In The Hall" of bench/levels/Larger.txt: twenty boxes for a room of twenty targets.
const std::vector<std::string> kTwentyInTheHall = {
    "           ########", "           #  ....#", "############  ....#", "#    #  $ $   ....#",
    "# $$$#$  $ #  ....#", "#  $     $ #  ....#", "# $$ #$ $ $########", "#  $ #     #",
    "## #########",       "#    #    ##",       "#     $   ##",       "#  $$#$$  @#",
    "#    #    ##",       "###########",
};

}  // namespace

TEST(FeatureSpace, PackingOrderFillsFromTheFarEnd) {
    // A dead-end corridor: the far target first.
    const PuzzleMap corridor = parse({"##########", "#@ $ $ ..#", "#      ###", "##########"});
    EXPECT_EQ(packingOrder(corridor), (std::vector<int>{cellAt(corridor, 1, 8), cellAt(corridor, 1, 7)}));
    // Two columns of targets against the left wall, entered from the right: the wall column first.
    const PuzzleMap room = parse({"#######", "#..   #", "#..$$ #", "#  $$@#", "#######"});
    const std::vector<int> order = packingOrder(room);
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(room.col(order[0]), 1 + 1);
    EXPECT_EQ(room.col(order[1]), 1 + 1);
    EXPECT_EQ(room.col(order[3]), 1 + 2);
}

TEST(FeatureSpace, FeaturesOfAPosition) {
    // The far target filled (packed 1), the near one empty, a box on a target elsewhere out of plan;
    // the boxes in the corridor cut the floor into three areas.
    const PuzzleMap map = parse({"##########", "#  $ $*.*#", "## #######", "#. @#", "#####"});
    FeatureCells cells(map);
    std::vector<uint16_t> boxes(map.boxes.begin(), map.boxes.end());
    const PositionFeatures f = cells.featuresOf(boxes.data(), static_cast<int>(boxes.size()));
    EXPECT_EQ(f.packed, 1);
    EXPECT_EQ(f.outOfPlan, 1);
    EXPECT_EQ(f.areas, 3);
}

TEST(FeatureSpace, NeverCallsASolvableBoardUnsolvableNorSolvesAnUnsolvableOne) {
    // Random small boards against exhaustive search: with macros off the pushes alone are complete,
    // so their verdict must be exact; from both ends, with macros, a solvable board is solved.
    std::mt19937 rng(17);
    int boards = 0, unsolvable = 0;
    while (boards < 150) {
        PuzzleMap map;
        if (!randomBoard(rng, 5, 2 + boards % 2, map)) continue;
        ++boards;
        const bool solvable = bruteForce(map, true) >= 0;
        unsolvable += !solvable;
        GreedyLimits plain;
        plain.goalRoomMacros = plain.tunnelMacros = false;
        const SolveResult pushes = solveByPushesGreedy(map, plain);
        EXPECT_EQ(pushes.status, solvable ? SolveStatus::Solved : SolveStatus::Unsolvable) << boards;
        const SolveResult both = solveBidirectional(map, {});
        EXPECT_EQ(both.status, solvable ? SolveStatus::Solved : SolveStatus::Unsolvable) << boards;
        for (const SolveResult* r : {&pushes, &both}) {
            bool solved = false;
            if (r->status == SolveStatus::Solved) {
                EXPECT_TRUE(replaySolution(map, r->solution, &solved) && solved);
            }
        }
    }
    EXPECT_GT(unsolvable, 10);
    EXPECT_GT(boards - unsolvable, 10);
}

TEST(FeatureSpace, CellsSolveALargeLevelThatTheBoundAloneDoesNot) {
    const PuzzleMap map = parse(kTwentyInTheHall);
    ASSERT_EQ(map.boxes.size(), 20u);
    GreedyLimits limits;
    limits.nodeLimit = 100'000;
    const SolveResult cells = solveBidirectional(map, limits);
    ASSERT_EQ(cells.status, SolveStatus::Solved);
    bool solved = false;
    EXPECT_TRUE(replaySolution(map, cells.solution, &solved) && solved);
    limits.featureCells = false;
    EXPECT_EQ(solveBidirectional(map, limits).status, SolveStatus::GaveUp);
}
