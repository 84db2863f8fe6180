#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "solver/BoxSides.h"
#include "solver/Matching.h"

using namespace cw::levels;

namespace {

int cheapestByPermutations(const std::vector<int>& cost, int n) {
    std::vector<int> col(n);
    std::iota(col.begin(), col.end(), 0);
    int best = -1;
    do {
        int sum = 0;
        for (int r = 0; r < n; ++r) sum += cost[r * n + col[r]];
        if (best < 0 || sum < best) best = sum;
    } while (std::next_permutation(col.begin(), col.end()));
    return best;
}

// Random small cost tables, some cells unreachable: a fresh solve and the rematch of a changed row
// (the optimal search's path for every child) both give the cheapest assignment.
TEST(Matching, SolveAndRowRematchFindTheCheapestAssignment) {
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        const int n = 1 + static_cast<int>(rng() % 6);
        std::vector<int> cost(size_t(n) * n);
        for (int& c : cost) c = rng() % 5 == 0 ? kNoMatch : static_cast<int>(rng() % 20);
        Matching parent;
        ASSERT_EQ(parent.solve(cost, n), cheapestByPermutations(cost, n)) << "round " << round;
        const int row = static_cast<int>(rng() % n);
        for (int t = 0; t < n; ++t) cost[row * n + t] = rng() % 5 == 0 ? kNoMatch : static_cast<int>(rng() % 20);
        Matching child;
        child.copyMatch(parent, n);
        EXPECT_EQ(child.rematchRow(row, cost, n), cheapestByPermutations(cost, n)) << "round " << round;
    }
}

}  // namespace
