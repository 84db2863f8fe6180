// Line puzzle: one whole drag across a 9 x 9 board through the drawing rules, and the solver's check
// of every shipped level.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "linepuzzle/LineRules.h"
#include "linepuzzle/LineSolver.h"
#include "linepuzzle/LinkLevelText.h"
#include "puzzle/LevelText.h"

namespace {

using namespace cw::linepuzzle;

// Press on the endpoint in cell 0, 80 moves along a snake over every cell to the endpoint in cell 80,
// release. The next press on cell 0 erases the line again, so every iteration draws the same drag.
void BM_LineDragAcross9x9(benchmark::State& state) {
    LinePlay board("A" + std::string(79, '#') + "A");
    std::vector<int32_t> path;
    for (int32_t r = 0; r < 9; ++r)
        for (int32_t c = 0; c < 9; ++c) path.push_back(r * 9 + (r % 2 ? 8 - c : c));
    for (auto _ : state) {
        board.press(0);
        for (int32_t cell : path) board.move(cell);
        board.release();
        benchmark::DoNotOptimize(board.Moves);
    }
    if (board.solvedCount == 0) state.SkipWithError("the drag did not solve the board");
}
BENCHMARK(BM_LineDragAcross9x9)->Unit(benchmark::kMicrosecond);

void BM_LinkLevelsSolverCheck(benchmark::State& state) {
    std::ifstream in(std::string(CW_SOURCE_DIR) + "/data/LinkLevels.txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const auto lines = cw::puzzle::splitLines(s.str());
    for (auto _ : state) {
        int unique = 0;
        for (int32_t n = 1; n <= 50; ++n) {
            const LinkLevelBlock b = readLinkLevel(lines, n);
            const SolveResult r = solveLinePuzzle(b.cells);
            unique += r.status == SolveStatus::Unique && r.solved == b.solution;
        }
        if (unique != 50) state.SkipWithError("a shipped level is not unique");
    }
}
BENCHMARK(BM_LinkLevelsSolverCheck)->Unit(benchmark::kMillisecond);

}  // namespace
