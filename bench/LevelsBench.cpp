// Solver time per shipped level, one benchmark per pack (moves-optimal search, 1M node budget), and
// the greedy searches per level (pushes only, pulls only, both ends; 200k node budget), with and
// without goal-room and tunnel macros on the larger levels.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "solver/BidirectionalSearch.h"
#include "solver/LevelSolver.h"
#include "solver/LevelSource.h"

namespace {

using namespace cw::levels;

// `pack` names a shipped pack, or a file under bench/levels/ when it ends in ".txt".
std::vector<PuzzleMap> packMaps(const std::string& pack) {
    // The length test keeps `size() - 4` from wrapping below zero on short names. "Classic.txt"
    // has 11 characters, so the compare starts at 7 and matches, giving bench/levels/Classic.txt;
    // "Extreme" does not match and gives data/Extreme.txt.
    const bool benchFile = pack.size() > 4 && pack.compare(pack.size() - 4, 4, ".txt") == 0;
    std::ifstream in(
        std::string(CW_SOURCE_DIR) + (benchFile ? "/bench/levels/" + pack : "/data/" + pack + ".txt"),
        std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::vector<PuzzleMap> maps;
    for (const auto& e : readLevelFile(s.str())) {
        PuzzleMap m;
        // Levels whose rows cannot be turned into a map are dropped silently, so an index into the
        // result need not be the level's place in the file.
        if (fromRows(e.rows, m)) maps.push_back(m);
    }
    return maps;
}

// Runs `solve` on the pack's levels in turn, one level an iteration, and reports the nodes and the
// share solved.
template <typename Solve>
void overPack(benchmark::State& state, const std::string& pack, Solve solve) {
    std::vector<PuzzleMap> maps = packMaps(pack);
    // Without this return, an empty pack would index past the end at `maps[0]` and take a
    // remainder by zero.
    if (maps.empty()) {
        state.SkipWithError("no levels");
        return;
    }
    size_t next = 0;
    uint64_t nodes = 0, solved = 0, runs = 0;
    for (auto _ : state) {
        SolveResult r = solve(maps[next]);
        nodes += r.nodes;
        // Adds 1 for a solved level and 0 for any other status, while the nodes of unsolved levels
        // still count above.
        solved += r.status == SolveStatus::Solved;
        ++runs;
        // Wraps to the first level after the last. With 150 maps, 150 iterations solve each level
        // once, while 8 iterations cover only the first eight.
        next = (next + 1) % maps.size();
        benchmark::DoNotOptimize(r.moves);
    }
    // The cast makes both divisions floating point: 120 solved in 150 runs reports 0.8, where
    // integers would give 0.
    state.counters["nodes/level"] = benchmark::Counter(static_cast<double>(nodes) / runs);
    state.counters["solved"] = benchmark::Counter(static_cast<double>(solved) / runs);
}

void solvePack(benchmark::State& state, const std::string& pack) {
    overPack(state, pack, [](const PuzzleMap& map) {
        SolveOptions options;
        options.nodeLimit = 1'000'000;
        return solveLevel(map, options);
    });
}

using GreedySearch = SolveResult (*)(const PuzzleMap&, const GreedyLimits&);

void greedyPack(benchmark::State& state, const std::string& pack, GreedySearch search, bool macros = true) {
    overPack(state, pack, [search, macros](const PuzzleMap& map) {
        GreedyLimits limits;
        limits.nodeLimit = 200'000;
        limits.goalRoomMacros = macros;
        limits.tunnelMacros = macros;
        return search(map, limits);
    });
}

}  // namespace

BENCHMARK_CAPTURE(greedyPack, ExtremePushes, std::string("Extreme"), solveByPushesGreedy)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(150);
BENCHMARK_CAPTURE(greedyPack, ExtremePulls, std::string("Extreme"), solveByPulls)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(150);
BENCHMARK_CAPTURE(greedyPack, ExtremeBoth, std::string("Extreme"), solveBidirectional)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(150);
BENCHMARK_CAPTURE(greedyPack, ClassicPushes, std::string("Classic.txt"), solveByPushesGreedy)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);
BENCHMARK_CAPTURE(greedyPack, ClassicPulls, std::string("Classic.txt"), solveByPulls)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);
BENCHMARK_CAPTURE(greedyPack, ClassicBoth, std::string("Classic.txt"), solveBidirectional)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);
// Goal-room and tunnel macros on and off, on the larger levels with goal rooms.
BENCHMARK_CAPTURE(greedyPack, LargerBoth, std::string("Larger.txt"), solveBidirectional)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);
BENCHMARK_CAPTURE(greedyPack, LargerBothNoMacros, std::string("Larger.txt"), solveBidirectional, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);
BENCHMARK_CAPTURE(greedyPack, LargerPushes, std::string("Larger.txt"), solveByPushesGreedy)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);
BENCHMARK_CAPTURE(greedyPack, LargerPushesNoMacros, std::string("Larger.txt"), solveByPushesGreedy, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);

BENCHMARK_CAPTURE(solvePack, Entrance, std::string("Entrance"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(150);
BENCHMARK_CAPTURE(solvePack, Easy, std::string("Easy"))->Unit(benchmark::kMillisecond)->Iterations(150);
BENCHMARK_CAPTURE(solvePack, Medium, std::string("Medium"))->Unit(benchmark::kMillisecond)->Iterations(150);
BENCHMARK_CAPTURE(solvePack, Hard, std::string("Hard"))->Unit(benchmark::kMillisecond)->Iterations(150);
BENCHMARK_CAPTURE(solvePack, Extreme, std::string("Extreme"))->Unit(benchmark::kMillisecond)->Iterations(150);
