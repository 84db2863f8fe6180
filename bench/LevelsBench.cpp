// Solver time per shipped level, one benchmark per pack (moves-optimal search, 1M node budget).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/levels/LevelSolver.h"
#include "tools/levels/LevelSource.h"

namespace {

using namespace cw::levels;

std::vector<PuzzleMap> packMaps(const std::string& pack) {
    std::ifstream in(std::string(CW_SOURCE_DIR) + "/data/" + pack + ".txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::vector<PuzzleMap> maps;
    for (const auto& e : readLevelFile(s.str())) {
        PuzzleMap m;
        if (fromRows(e.rows, m)) maps.push_back(m);
    }
    return maps;
}

void solvePack(benchmark::State& state, const std::string& pack) {
    std::vector<PuzzleMap> maps = packMaps(pack);
    if (maps.empty()) {
        state.SkipWithError("no levels");
        return;
    }
    size_t next = 0;
    uint64_t nodes = 0, solved = 0, runs = 0;
    for (auto _ : state) {
        SolveOptions options;
        options.nodeLimit = 1'000'000;
        SolveResult r = solveLevel(maps[next], options);
        nodes += r.nodes;
        solved += r.status == SolveStatus::Solved;
        ++runs;
        next = (next + 1) % maps.size();
        benchmark::DoNotOptimize(r.moves);
    }
    state.counters["nodes/level"] = benchmark::Counter(static_cast<double>(nodes) / runs);
    state.counters["solved"] = benchmark::Counter(static_cast<double>(solved) / runs);
}

}  // namespace

BENCHMARK_CAPTURE(solvePack, Entrance, std::string("Entrance"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(150);
BENCHMARK_CAPTURE(solvePack, Easy, std::string("Easy"))->Unit(benchmark::kMillisecond)->Iterations(150);
BENCHMARK_CAPTURE(solvePack, Medium, std::string("Medium"))->Unit(benchmark::kMillisecond)->Iterations(150);
BENCHMARK_CAPTURE(solvePack, Hard, std::string("Hard"))->Unit(benchmark::kMillisecond)->Iterations(150);
BENCHMARK_CAPTURE(solvePack, Extreme, std::string("Extreme"))->Unit(benchmark::kMillisecond)->Iterations(150);
