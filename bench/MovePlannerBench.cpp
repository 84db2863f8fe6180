// Planned moves on the largest shipped level: the walk to the farthest cell the worker reaches, the
// drag of a box to the farthest cell it reaches, and the reach shown while dragging. The worker of the
// largest level stands in a small pocket, so the walk is measured as well on the level whose worker
// reaches the most cells.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "play/MovePlanner.h"
#include "puzzle/LevelText.h"

namespace {

using cw::play::PlayGrid;

struct Largest {
    PlayGrid grid;
    int level = 0;
    int walkTo = -1;
    int box = -1, boxTo = -1;
};

int floorCells(const PlayGrid& g) {
    // Counts every cell that is not a wall, whether or not the worker can reach it.
    int n = 0;
    for (std::size_t i = 0; i < g.wall.size(); ++i) n += !g.wall[i];
    return n;
}

/// Calls `each(number, grid)` for every level of the shipped packs.
template <typename Each>
void forEachShippedLevel(Each each) {
    for (const char* pack : {"Entrance", "Easy", "Medium", "Hard", "Extreme"}) {
        std::ifstream in(std::string(CW_SOURCE_DIR) + "/data/" + pack + ".txt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const auto lines = cw::puzzle::splitLines(text.str());
        // A header must start at column 0. For "Level 12", `substr(6)` skips the word and its
        // space, and `stoi` gives 12; the block is then read from that same line index.
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind("Level ", 0) == 0)
                each(std::stoi(lines[i].substr(6)), PlayGrid::fromRows(cw::puzzle::readLevelBlockAt(lines, i).rows));
    }
}

const Largest& largest() {
    // A static local runs the search once, on the first call. The benchmarks fetch the result
    // before their timed loops, and the library may call them several times, so later calls cost
    // nothing.
    static const Largest found = [] {
        Largest best;
        int bestCells = -1;
        forEachShippedLevel([&](int number, const PlayGrid& g) {
            // The factor is 0 for a grid without a worker, so such a level loses to one that has a
            // worker and some floor.
            const int cells = floorCells(g) * (g.worker >= 0);
            if (cells > bestCells) {
                bestCells = cells;
                best.grid = g;
                best.level = number;
            }
        });
        // The farthest cell of the walk and the farthest cell of the first box's reach.
        int far = -1;
        // A cell the worker cannot reach yields no path and is skipped. Starting `far` at -1 lets
        // even a path of length 0 count, and the strict comparison keeps the lowest cell on a tie.
        for (int c = 0; c < static_cast<int>(best.grid.wall.size()); ++c)
            if (auto p = cw::play::walkPath(best.grid, c); p && static_cast<int>(p->size()) > far) {
                far = static_cast<int>(p->size());
                best.walkTo = c;
            }
        // Every box is tried with every cell marked in its reach, and the pair needing the most
        // pushes wins; the worker's own steps do not count.
        int mostPushes = -1;
        for (int b = 0; b < static_cast<int>(best.grid.box.size()); ++b) {
            if (!best.grid.box[static_cast<std::size_t>(b)]) continue;
            const auto reach = cw::play::boxReach(best.grid, b);
            for (int c = 0; c < static_cast<int>(reach.size()); ++c)
                if (reach[static_cast<std::size_t>(c)])
                    if (auto p = cw::play::pushPath(best.grid, b, c); p && p->pushes > mostPushes) {
                        mostPushes = p->pushes;
                        best.box = b;
                        best.boxTo = c;
                    }
        }
        return best;
    }();
    return found;
}

void BM_WalkPathLargestLevel(benchmark::State& state) {
    const Largest& l = largest();
    for (auto _ : state) benchmark::DoNotOptimize(cw::play::walkPath(l.grid, l.walkTo));
    // The path is found again here, after timing, only for its length. Dereferencing it relies on
    // `walkTo` being a cell that `walkPath` reached on this same grid.
    state.SetLabel("level " + std::to_string(l.level) + ", " + std::to_string(l.grid.width) + "x" +
                   std::to_string(l.grid.height) + ", " +
                   std::to_string(cw::play::walkPath(l.grid, l.walkTo)->size()) + " steps");
}
BENCHMARK(BM_WalkPathLargestLevel)->Unit(benchmark::kMicrosecond);

void BM_PushPathLargestLevel(benchmark::State& state) {
    const Largest& l = largest();
    for (auto _ : state) benchmark::DoNotOptimize(cw::play::pushPath(l.grid, l.box, l.boxTo));
    state.SetLabel("level " + std::to_string(l.level) + ", " +
                   std::to_string(cw::play::pushPath(l.grid, l.box, l.boxTo)->pushes) + " pushes");
}
BENCHMARK(BM_PushPathLargestLevel)->Unit(benchmark::kMicrosecond);

void BM_BoxReachLargestLevel(benchmark::State& state) {
    const Largest& l = largest();
    // Uses the same box as the push benchmark, so the cost of its whole reach can be set against
    // that of one path.
    for (auto _ : state) benchmark::DoNotOptimize(cw::play::boxReach(l.grid, l.box));
}
BENCHMARK(BM_BoxReachLargestLevel)->Unit(benchmark::kMicrosecond);

struct WidestWalk {
    PlayGrid grid;
    int level = 0;
    int reached = 0;
    int walkTo = -1;
    std::size_t steps = 0;
};

const WidestWalk& widestWalk() {
    static const WidestWalk found = [] {
        WidestWalk best;
        forEachShippedLevel([&](int number, const PlayGrid& g) {
            if (g.worker < 0) return;
            int reached = 0, far = -1;
            std::size_t steps = 0;
            for (int c = 0; c < static_cast<int>(g.wall.size()); ++c)
                if (auto p = cw::play::walkPath(g, c)) {
                    ++reached;
                    // `steps` starts at 0, so `>=` is needed for a path of length 0 to set `far`.
                    // On a tie the last cell wins, unlike in `largest()`.
                    if (p->size() >= steps) steps = p->size(), far = c;
                }
            // The values fill the fields in declaration order, so reordering `WidestWalk` means
            // changing this list too. The grid is copied, because `g` lives only for the duration
            // of the callback.
            if (reached > best.reached) best = {g, number, reached, far, steps};
        });
        return best;
    }();
    return found;
}

void BM_WalkPathWidestReach(benchmark::State& state) {
    const WidestWalk& w = widestWalk();
    for (auto _ : state) benchmark::DoNotOptimize(cw::play::walkPath(w.grid, w.walkTo));
    state.SetLabel("level " + std::to_string(w.level) + ", " + std::to_string(w.reached) + " cells reached, " +
                   std::to_string(w.steps) + " steps");
}
BENCHMARK(BM_WalkPathWidestReach)->Unit(benchmark::kMicrosecond);

}  // namespace
