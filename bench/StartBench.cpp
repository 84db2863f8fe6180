// Front end: one level of the thumbnail capture (build, frame, one second of virtual time, the picture)
// and the level page's tile filling (150 tiles, one per frame).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Engine.h"
#include "Log.h"
#include "frontend/StartControl.h"
#include "tools/captureLevelImage.h"

using namespace cw;

namespace {
// The data directory goes in as the persistent one, so what the scenes save lands there and not in
// the player's own progress.
EngineConfig headless(int width, int height, const std::filesystem::path& dataDir) {
    EngineConfig c;
    c.headless = true;
    c.virtualClock = true;
    c.seed = 1;
    c.device.screenWidth = width;
    c.device.screenHeight = height;
    c.persistentDir = dataDir.string();
    log::setStderrEnabled(false);
    return c;
}

// Empties the directory first, so files left by an earlier run cannot change the result. Whatever
// already has this name in the temporary directory is deleted.
std::filesystem::path scratchDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

// The build step captures 750 of these; its figure per level times 750 is the step's cost.
static void BM_ThumbnailCapturePerLevel(benchmark::State& state) {
    const auto dir = scratchDir("cratewise-bench-thumbnails");
    Engine engine(headless(256, 256, dir));
    engine.loadScene("CaptureLevelImages");
    auto* tool = engine.activeScene().findObjectOfType<captureLevelImage>();
    if (!tool) {
        state.SkipWithError("no capture scene");
        return;
    }
    for (auto _ : state) {
        const int level = tool->capturingLevel();
        if (tool->finished()) {
            state.SkipWithError("ran past level 750");
            break;
        }
        // One iteration lasts until the tool moves on to another level. The test for finished()
        // ends the wait after the last level, when no further number need come.
        engine.runUntil([&] { return tool->capturingLevel() != level || tool->finished(); });
    }
    state.SetItemsProcessed(state.iterations());
    std::filesystem::remove_all(dir);
}
// The fixed count keeps the run within the 750 levels; a count chosen by the library could go past
// them.
BENCHMARK(BM_ThumbnailCapturePerLevel)->Unit(benchmark::kMillisecond)->Iterations(200);

static void BM_LevelPageFill(benchmark::State& state) {
    const auto dir = scratchDir("cratewise-bench-start");
    Engine engine(headless(1920, 1080, dir));
    engine.loadScene("Start");
    // Lets the scene's components start before the control is read.
    engine.frame();
    StartControl* start = StartControl::control.get();
    if (!start) {
        state.SkipWithError("no start scene");
        return;
    }
    int pack = 0;
    for (auto _ : state) {
        // Packs go round from 1 to 5 and back to 1, so two iterations in a row never ask for the
        // same one.
        start->GoToSelectLevel(pack % 5 + 1);
        // One frame per tile, so an iteration's time is that of a whole page.
        for (int i = 0; i < 150; ++i) engine.frame();
        ++pack;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LevelPageFill)->Unit(benchmark::kMillisecond);
