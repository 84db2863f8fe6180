#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "solver/BoxSides.h"
#include "solver/DeadPatterns.h"
#include "solver/LevelSolver.h"

#include "LevelTestMaps.h"

using namespace cw::levels;

namespace {

using cw::levels::test::bruteForce;
using cw::levels::test::parse;
using cw::levels::test::randomBoard;

// The window on an 8 x 8 board inside a floor ring whose every cell is a target. A box pushed out of
// the window is placed, as on the table's own board, but here it stays and may stand in the way: the
// board is no kinder, so a window the table calls dead must be unsolvable here.
PuzzleMap ringBoard(const PatternWindow& w) {
    constexpr int side = kPatternSide + 4;
    PuzzleMap map;
    map.width = map.height = side;
    map.wall.assign(side * side, 0);
    map.goal.assign(side * side, 0);
    for (int c = 0; c < side * side; ++c) {
        const int r = c / side, col = c % side;
        if (r == 0 || col == 0 || r == side - 1 || col == side - 1)
            map.wall[c] = 1;
        else if (r == 1 || col == 1 || r == side - 2 || col == side - 2)
            map.goal[c] = 1;
    }
    for (size_t i = 0; i < w.size(); ++i) {
        const int c = (2 + int(i) / kPatternSide) * side + 2 + int(i) % kPatternSide;
        map.wall[c] = w[i] == PatternCell::Wall;
        map.goal[c] = w[i] == PatternCell::FloorTarget || w[i] == PatternCell::BoxOnTarget;
        if (w[i] == PatternCell::Box || w[i] == PatternCell::BoxOnTarget) map.boxes.push_back(c);
    }
    return map;
}

// Whether any box of `map` lies in a dead window.
bool anyDeadWindow(const PuzzleMap& map, const std::vector<uint8_t>& dead) {
    std::vector<uint8_t> boxAt(map.cellCount(), 0);
    for (int b : map.boxes) boxAt[b] = 1;
    PatternDeadlock patterns(map, dead);
    for (int b : map.boxes)
        if (patterns.deadlock(boxAt.data(), b)) return true;
    return false;
}

}  // namespace

TEST(DeadPatterns, EveryDeadWindowIsDeadOnTheRingBoardFromEveryWorkerStart) {
    // Random windows, heavy in walls and boxes; each one called dead is checked by exhaustive search
    // from a worker start in every area of the floor.
    std::mt19937 rng(7);
    int dead = 0, alive = 0, beyondFreeze = 0;
    for (int trial = 0; trial < 20000 && dead < 200; ++trial) {
        PatternWindow w;
        int boxes = 0;
        for (auto& k : w) {
            const unsigned roll = rng() % 20;
            k = roll < 6 ? PatternCell::Wall : roll < 11 ? PatternCell::Box : roll < 12 ? PatternCell::BoxOnTarget
                                                                 : roll < 13 ? PatternCell::FloorTarget
                                                                             : PatternCell::Floor;
            boxes += k == PatternCell::Box || k == PatternCell::BoxOnTarget;
        }
        if (boxes < 2 || boxes > 4) continue;
        if (!deadPattern(w)) {
            ++alive;
            continue;
        }
        ++dead;
        PuzzleMap map = ringBoard(w);
        // Some dead windows hold no frozen box: boxes that can still move but never all get out.
        std::vector<uint8_t> boxAt(map.cellCount(), 0), noDeadSquares(map.cellCount(), 0);
        for (int b : map.boxes) boxAt[b] = 1;
        FreezeTest freeze(map, noDeadSquares);
        bool frozen = false;
        for (int b : map.boxes) frozen = frozen || freeze.deadlock(boxAt.data(), b);
        beyondFreeze += !frozen;
        std::vector<uint8_t> tried(map.cellCount(), 0);
        for (int start = 0; start < map.cellCount(); ++start) {
            if (map.wall[start] || tried[start] || std::count(map.boxes.begin(), map.boxes.end(), start)) continue;
            const std::vector<uint8_t> area = reachable(map, start, true);
            for (int c = 0; c < map.cellCount(); ++c) tried[c] = tried[c] || area[c];
            map.worker = start;
            EXPECT_EQ(bruteForce(map, true), -1) << "window " << trial << " worker " << start;
        }
    }
    EXPECT_GT(dead, 100);
    EXPECT_GT(alive, 100);
    EXPECT_GT(beyondFreeze, 0);
    // A box pushed out of the window is free: two boxes side by side in the open are not dead, nor
    // are two under a wall that stand on targets; two off target under it are.
    auto window = [](const char* rows) {
        PatternWindow w;
        for (size_t i = 0; i < w.size(); ++i)
            w[i] = PatternCell(std::string(" .x$*#").find(rows[i]));
        return w;
    };
    EXPECT_FALSE(deadPattern(window("     $$         ")));
    EXPECT_FALSE(deadPattern(window("#### ** ########")));
    EXPECT_TRUE(deadPattern(window("#### $$         ")));
}

TEST(DeadPatterns, NeverRefusesASolvablePositionOfASmallBoard) {
    // Every position a few steps from the start of random 5 x 5 boards: one with a dead window must be
    // unsolvable by exhaustive search.
    std::mt19937 rng(31);
    int boards = 0, flagged = 0;
    while (boards < 60) {
        PuzzleMap start;
        if (!randomBoard(rng, 5, 2 + boards % 3, start)) continue;
        ++boards;
        const std::vector<uint8_t> dead = deadSquares(start);
        std::set<std::pair<int, std::vector<int>>> seen{{start.worker, start.boxes}};
        std::deque<PuzzleMap> queue{start};
        for (int visited = 0; !queue.empty() && visited < 1000; ++visited) {
            PuzzleMap p = queue.front();
            queue.pop_front();
            if (anyDeadWindow(p, dead)) {
                ++flagged;
                EXPECT_EQ(bruteForce(p, true), -1) << boards;
                continue;
            }
            for (int d = 0; d < 4; ++d) {
                PuzzleMap q = p;
                const int ahead = p.worker + p.offset(d);
                if (p.wall[ahead]) continue;
                auto box = std::find(q.boxes.begin(), q.boxes.end(), ahead);
                if (box != q.boxes.end()) {
                    const int beyond = ahead + p.offset(d);
                    if (p.wall[beyond] || std::count(q.boxes.begin(), q.boxes.end(), beyond)) continue;
                    *box = beyond;
                    std::sort(q.boxes.begin(), q.boxes.end());
                }
                q.worker = ahead;
                if (seen.insert({q.worker, q.boxes}).second) queue.push_back(q);
            }
        }
    }
    EXPECT_GT(flagged, 50);
}

TEST(DeadPatterns, WindowsReadOffTheMapAsWalls) {
    const PuzzleMap map = parse({"#####", "#$$ #", "#.. #", "# @ #", "#####"});
    std::vector<uint8_t> boxAt(map.cellCount(), 0);
    for (int b : map.boxes) boxAt[b] = 1;
    const std::vector<uint8_t> dead = deadSquares(map);
    const PatternWindow corner = windowAt(map, boxAt.data(), dead.data(), -1, -1);
    for (int i : {0, 1, 2, 3, 4, 8, 12, 5, 10}) EXPECT_EQ(corner[i], PatternCell::Wall) << i;
    EXPECT_EQ(corner[15], PatternCell::Box);
    EXPECT_EQ(windowAt(map, boxAt.data(), dead.data(), 1, 1)[4 * 2 + 1], PatternCell::FloorTarget);
    // Both boxes against the top wall, off target: dead.
    EXPECT_TRUE(PatternDeadlock(map, dead).deadlock(boxAt.data(), map.boxes[0]));
}
