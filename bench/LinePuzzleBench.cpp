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

#include <filesystem>
#include <random>

#include "Engine.h"
#include "Log.h"
#include "frontend/Settings.h"
#include "linepuzzle/CreateLevels.h"

namespace {

// The same drag in the "LinePlayer" scene: the three step handlers of the controller on its cell
// objects, with the segment objects made and removed. A 9 x 9 level with one pair in cells 0 and 80.
void BM_LinePlayerDragAcross9x9(benchmark::State& state) {
    std::random_device rd;
    const auto dir =
        std::filesystem::temp_directory_path() / ("cratewise-bench-line-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream out(dir / "LinkLevels.txt");
        out << "Level 1\n9 x 9\n";
        for (int r = 0; r < 9; ++r)
            out << (r == 0 ? "A########" : r == 8 ? "########A" : "#########") << "\n";
        out << "\nSolution\n\n\n";
    }
    cw::EngineConfig c;
    c.headless = true;
    c.render = false;
    c.device.screenWidth = 1080;
    c.device.screenHeight = 1920;
    c.persistentDir = dir.string();
    c.resourceDirs.push_back(dir.string());
    cw::log::setStderrEnabled(false);
    {
        cw::Engine engine(c);
        engine.persistentScene().createObject("Settings")->addComponent<Settings>()->SelectedLevel = 1;
        engine.loadScene("LinePlayer");
        engine.frame();
        CreateLevels& ctl = *CreateLevels::control.get();
        std::vector<cw::SceneObject*> path;
        for (int32_t r = 0; r < 9; ++r)
            for (int32_t col = 0; col < 9; ++col)
                path.push_back(ctl.cellObject(r * 9 + (r % 2 ? 8 - col : col)));
        for (auto _ : state) {
            ctl.pressStep(path.front());
            for (cw::SceneObject* cell : path) ctl.moveStep(cell);
            ctl.releaseStep();
            state.PauseTiming();
            engine.frame();  // the removed segment objects go at the end of the frame
            state.ResumeTiming();
        }
        if (ctl.Moves == 0) state.SkipWithError("the drag joined nothing");
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_LinePlayerDragAcross9x9)->Unit(benchmark::kMicrosecond);

}  // namespace
