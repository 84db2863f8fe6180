// The line mode: a level start (the board's objects made, one frame) and the level chooser's first
// frame with its 150 boards drawn into pictures.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Engine.h"
#include "Log.h"
#include "modes/LineModeScreen.h"
#include "modes/LinePuzzlePlay.h"

using namespace cw;
using namespace cw::modes;

namespace {

struct ModeEngine {
    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    explicit ModeEngine(const char* name) {
        dir = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        EngineConfig c;
        c.headless = true;
        c.virtualClock = true;
        c.seed = 1;
        c.device.screenWidth = 720;
        c.device.screenHeight = 1280;
        c.persistentDir = dir.string();
        log::setStderrEnabled(false);
        engine = std::make_unique<Engine>(c);
        engine->setRenderEnabled(true);
        engine->loadScene("LineMode");
        engine->frame();
    }
    ~ModeEngine() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// A 9 x 9 level put on the board (81 squares, its dots, the camera fit) and its first frame drawn.
void BM_LineModeLevelStart(benchmark::State& state) {
    ModeEngine m("cratewise-bench-line-start");
    LineModeScreen* screen = LineModeScreen::control.get();
    if (!screen) {
        state.SkipWithError("no LineMode scene");
        return;
    }
    int level = 0;
    for (auto _ : state) {
        screen->Play(4, level);
        m.engine->frame();
        level = (level + 1) % 150;
    }
    if (!LinePuzzlePlay::control || !LinePuzzlePlay::control->playing()) state.SkipWithError("no level on the board");
}
BENCHMARK(BM_LineModeLevelStart)->Unit(benchmark::kMillisecond);

// The chooser of the 9 x 9 pack opened from the packs page: 150 boards drawn into pictures and the
// page's first frame drawn with them.
void BM_LineModeChooserFirstFrame(benchmark::State& state) {
    ModeEngine m("cratewise-bench-line-chooser");
    LineModeScreen* screen = LineModeScreen::control.get();
    if (!screen) {
        state.SkipWithError("no LineMode scene");
        return;
    }
    for (auto _ : state) {
        screen->ShowLevels(4);
        m.engine->frame();
        state.PauseTiming();
        screen->ShowPacks();
        m.engine->frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LineModeChooserFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
