// The play scene: one frame on the largest shipped level, one drawn frame in the flat and the tilted
// view, one level start, and a whole `levels verify` run over the shipped levels.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "Engine.h"
#include "Log.h"
#include "Resources.h"
#include "frontend/Settings.h"
#include "play/LevelControl.h"
#include "play/LevelMove.h"
#include "puzzle/LevelLayout.h"
#include "puzzle/LevelText.h"

using namespace cw;

namespace {

struct PlayEngine {
    std::filesystem::path data;
    Engine engine;

    static EngineConfig config(const std::filesystem::path& dir, bool render, const std::string& resources = "") {
        EngineConfig c;
        if (!resources.empty()) c.resourceDirs.push_back(resources);
        c.headless = true;
        c.render = render;
        c.device.screenWidth = 1920;
        c.device.screenHeight = 1080;
        c.seed = 1;
        c.persistentDir = dir.string();
        log::setStderrEnabled(false);
        return c;
    }
    static std::filesystem::path scratch() {
        std::random_device rd;
        auto p = std::filesystem::temp_directory_path() / ("cratewise-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(p);
        return p;
    }
    explicit PlayEngine(bool render = false, const std::string& resources = "")
        : data(scratch()), engine(config(data, render, resources)) {}
    ~PlayEngine() {
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }

    /// Opens "Game" at a level and waits for its build.
    void open(int level) {
        engine.persistentScene().createObject("Settings")->addComponent<Settings>()->SelectedLevel = level;
        Settings::control->IsSoundEnable = false;
        engine.loadScene("Game");
        engine.runUntil([] { return LevelControl::control && !LevelControl::control->lockControlPad; }, 1000);
    }
};

/// The shipped level with the most cells.
int largestLevel() {
    int best = 1;
    std::size_t bestCells = 0;
    for (int pack = 0; pack < 5; ++pack) {
        const int first = 150 * pack + 1;
        auto text = Resources::loadText(puzzle::packResourceName(first));
        if (!text) continue;
        const auto lines = puzzle::splitLines(*text);
        for (int level = first; level < first + 150; ++level) {
            const auto block = puzzle::readLevelBlock(lines, level);
            if (!block.found) continue;
            const std::size_t cells = puzzle::LevelLayout::of(block).cells.size();
            if (cells > bestCells) {
                bestCells = cells;
                best = level;
            }
        }
    }
    return best;
}

}  // namespace

// A play frame: input, the physics step with its trigger contacts, and every component, while the
// worker walks to and fro.
static void BM_PlayFrame(benchmark::State& state) {
    PlayEngine p;
    p.open(largestLevel());
    LevelMove& worker = *LevelMove::Instance;
    bool right = true;
    for (auto _ : state) {
        if (worker.atRest() && !worker.boxmove) {
            const int steps = LevelControl::control->Steps;
            right ? worker.GoRight() : worker.GoLeft();
            if (LevelControl::control->Steps == steps) right = !right;
        }
        p.engine.frame();
    }
    state.counters["level"] = LevelControl::control->currentLevel;
    state.counters["objects"] = static_cast<double>(p.engine.activeScene().objectCount());
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);

// A drawn frame of the largest level with the level screen over it: flat pictures (0), or the tilted
// view's lit models of every wall and box and the worker's card (1).
static void BM_PlayFrameDrawn(benchmark::State& state) {
    PlayEngine p(true);
    p.open(largestLevel());
    p.engine.setRenderEnabled(true);
    if (state.range(0) == 1) {
        p.engine.frame();  // the tilted camera's place follows the level built
        LevelControl::control->SwitchTo3D();
    }
    for (auto _ : state) p.engine.frame();
    state.counters["walls"] = static_cast<double>(LevelControl::control->WallCount);
}
BENCHMARK(BM_PlayFrameDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A level start without its 0.1 s wait: the old objects removed, the level text read, the background
// and the map built, the camera fitted; the frame that follows frees the old objects.
static void BM_LevelStart(benchmark::State& state) {
    PlayEngine p;
    p.open(largestLevel());
    LevelControl& lc = *LevelControl::control;
    for (auto _ : state) {
        lc.CleanObjects();
        lc.ReadLevelData();
        lc.RestartLevel();  // the build's own steps, at once
        p.engine.frame();
    }
    state.counters["level"] = lc.currentLevel;
}
BENCHMARK(BM_LevelStart)->Unit(benchmark::kMicrosecond);

// An all-wall map of N x N cells (a worker in one corner): the level start, 60 frames and the
// scene's teardown. Each should grow with the number of walls, not its square.
static void BM_AllWallLevel(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() / ("cratewise-bench-walls-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    {
        std::string text = "Level 1\n'Walls'\n";
        for (int r = 0; r < n; ++r) text += (r == 1 ? "#@" + std::string(n - 2, '#') : std::string(n, '#')) + "\n";
        text += "\nAuthor: Bench\n\nr\n";
        std::ofstream(dir / "Entrance.txt") << text;
    }
    for (auto _ : state) {
        PlayEngine p(false, dir.string());
        p.open(1);
        for (int i = 0; i < 60; ++i) p.engine.frame();
        p.engine.loadScene("Start");
        p.engine.frame();
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    state.counters["walls"] = n * n - 1;
}
BENCHMARK(BM_AllWallLevel)->Arg(50)->Arg(100)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1);

#ifdef CW_TOOLS_BINARY
// `cratewise-tools levels verify` over every shipped level, as a separate process.
static void BM_LevelsVerifyAllShipped(benchmark::State& state) {
    for (auto _ : state) {
        const int status = std::system(CW_TOOLS_BINARY " levels verify > /dev/null 2>&1");
        if (status != 0) state.SkipWithError("levels verify failed");
    }
}
BENCHMARK(BM_LevelsVerifyAllShipped)->Iterations(1)->Unit(benchmark::kSecond);
#endif
