#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "solver/LevelSolver.h"
#include "solver/SubsetDeadlock.h"

#include "LevelTestMaps.h"

using namespace cw::levels;

namespace {

using cw::levels::test::bruteForce;
using cw::levels::test::parse;
using cw::levels::test::randomBoard;

}  // namespace

TEST(SubsetDeadlock, NeverCallsASolvablePositionDeadAndSeesAllThatIsDead) {
    std::mt19937 rng(31);
    int boards = 0, deadSubsets = 0, deadOfSolvable = 0, unsolvable = 0;
    while (boards < 150) {
        PuzzleMap map;
        if (!randomBoard(rng, 5, 3, map)) continue;
        ++boards;
        const bool solvable = bruteForce(map, true) >= 0;
        unsolvable += !solvable;
        const std::vector<uint8_t> dead = deadSquares(map);
        SubsetDeadlock test(map, dead);
        const int n = static_cast<int>(map.boxes.size());
        for (int mask = 1; mask < (1 << n); ++mask) {
            std::vector<int> subset;
            for (int i = 0; i < n; ++i)
                if (mask >> i & 1) subset.push_back(map.boxes[i]);
            const bool isDead = test.dead(subset, map.worker, 100000);
            bool onDeadSquare = false;
            for (int c : subset) onDeadSquare = onDeadSquare || (dead[c] && !map.goal[c]);
            deadSubsets += isDead && !onDeadSquare && subset.size() >= 2 && mask != (1 << n) - 1;
            // A dead subset is a dead position...
            if (isDead) {
                EXPECT_FALSE(solvable) << boards << " " << mask;
            }
            deadOfSolvable += isDead && solvable;
            // ... and all the boxes with room enough to search are the position itself.
            if (mask == (1 << n) - 1) {
                EXPECT_EQ(isDead, !solvable) << boards;
            }
        }
    }
    EXPECT_EQ(deadOfSolvable, 0);
    // The boards hold both kinds, and some positions are dead through two of their boxes, neither of
    // them on a dead square.
    EXPECT_GT(unsolvable, 10);
    EXPECT_GT(boards - unsolvable, 10);
    EXPECT_GT(deadSubsets, 5);
}

TEST(SubsetDeadlock, TwoBoxesStuckOnAWallWhateverTheThirdDoes) {
    // Two boxes side by side on the top wall, a target at its end: neither alone is lost, the two are,
    // with or without the third.
    const PuzzleMap map = parse({"#######", "#.$$  #", "#     #", "#  $. #", "# @  .#", "#######"});
    const std::vector<uint8_t> dead = deadSquares(map);
    SubsetDeadlock test(map, dead);
    const int width = map.width;
    EXPECT_TRUE(test.dead({2 * width + 3, 2 * width + 4}, map.worker, 1000));
    EXPECT_FALSE(test.dead({4 * width + 4}, map.worker, 1000));
    // A verdict asked for again is the same.
    EXPECT_TRUE(test.dead({2 * width + 4, 2 * width + 3}, map.worker, 1000));
    // Too few states to search: no verdict of dead.
    SubsetDeadlock hurried(map, dead);
    EXPECT_FALSE(hurried.dead({4 * width + 4, 2 * width + 3}, map.worker, 1));
}
