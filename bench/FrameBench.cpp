// What one frame costs: the UI layout alone, a play frame on a big map with many boxes (at rest and
// walking), windowed frames and the still screen's sleep under a display (skipped without one), the
// process start-up, vector pictures drawn at changing sizes, the line-puzzle tools, and the hint on a
// fixed table of positions.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "Engine.h"
#include "Log.h"
#include "frontend/Settings.h"
#include "play/LevelControl.h"
#include "play/LevelMove.h"
#include "puzzle/Step.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "solver/LevelSolver.h"
#include "solver/LevelSource.h"
#include "ui/RectTransform.h"

using namespace cw;
namespace fs = std::filesystem;

namespace {

fs::path scratch(const std::string& what) {
    std::random_device rd;
    auto p = fs::temp_directory_path() / ("cratewise-bench-" + what + "-" + std::to_string(rd()));
    fs::create_directories(p);
    return p;
}

double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

bool haveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

/// A level pack of one level: an N x N walled room with `boxes` boxes on every fourth cell of every
/// fourth row, a target to the right of each and the worker in a corner.
void writeBigLevel(const fs::path& dir, int n, int boxes) {
    std::vector<std::string> rows(n, std::string(n, ' '));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            if (r == 0 || c == 0 || r == n - 1 || c == n - 1) rows[r][c] = '#';
    int placed = 0;
    for (int r = 2; r < n - 2 && placed < boxes; r += 4)
        for (int c = 2; c + 1 < n - 2 && placed < boxes; c += 4, ++placed) {
            rows[r][c] = '$';
            rows[r][c + 1] = '.';
        }
    rows[1][1] = '@';
    std::string text = "Level 1\n'Big'\n";
    for (auto& r : rows) text += r + "\n";
    text += "\nAuthor: Bench\n\nr\n";
    std::ofstream(dir / "Entrance.txt") << text;
}

struct Play {
    fs::path data = scratch("frame");
    fs::path resources;
    Engine engine;

    static EngineConfig config(const fs::path& data, const fs::path& resources, bool windowed, bool realClock) {
        EngineConfig c;
        if (!resources.empty()) c.resourceDirs.push_back(resources.string());
        c.headless = !windowed;
        c.virtualClock = !realClock;
        c.render = windowed;
        c.seed = 1;
        if (!windowed) {
            c.device.screenWidth = 1920;
            c.device.screenHeight = 1080;
        }
        c.persistentDir = data.string();
        log::setStderrEnabled(false);
        return c;
    }
    Play(const fs::path& res, bool windowed = false, bool realClock = false)
        : resources(res), engine(config(data, res, windowed, realClock)) {}
    ~Play() {
        std::error_code ec;
        fs::remove_all(data, ec);
    }
    bool open(int level) {
        engine.persistentScene().createObject("Settings")->addComponent<Settings>()->SelectedLevel = level;
        Settings::control->IsSoundEnable = false;
        engine.loadScene("Game");
        return engine.runUntil([] { return LevelControl::control && !LevelControl::control->lockControlPad; },
                               2000);
    }
    /// One step of a walk to and fro along the top row, when the worker is free to take it.
    void walk(bool& right) {
        LevelMove& worker = *LevelMove::Instance;
        if (!worker.atRest() || worker.boxmove) return;
        const int steps = LevelControl::control->Steps;
        right ? worker.GoRight() : worker.GoLeft();
        if (LevelControl::control->Steps == steps) right = !right;
    }
};

constexpr int kBigLevel = 655;  // the shipped level with the most objects

}  // namespace

// The UI of the play scene laid out once, as every frame does at least once.
static void BM_UILayout(benchmark::State& state) {
    Play p({});
    if (!p.open(kBigLevel)) return state.SkipWithError("the level did not open");
    for (auto _ : state) RectTransform::layoutAll();
}
BENCHMARK(BM_UILayout)->Unit(benchmark::kMicrosecond);

// A headless play frame on level 655 (0) or a 100 x 100 room with 512 boxes (1), at rest (0) or
// walking (1).
static void BM_PlayFrameBig(benchmark::State& state) {
    fs::path res;
    if (state.range(0) == 1) {
        res = scratch("bigmap");
        writeBigLevel(res, 100, 512);
    }
    {
        Play p(res);
        if (!p.open(state.range(0) == 1 ? 1 : kBigLevel)) return state.SkipWithError("the level did not open");
        bool right = true;
        for (auto _ : state) {
            if (state.range(1)) p.walk(right);
            p.engine.frame();
        }
        state.counters["objects"] = static_cast<double>(p.engine.activeScene().objectCount());
    }
    std::error_code ec;
    if (!res.empty()) fs::remove_all(res, ec);
}
BENCHMARK(BM_PlayFrameBig)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

// A drawn windowed frame (virtual clock, so the game itself never waits; the display's refresh may)
// of the same levels while walking, so every frame is drawn: its time is what holds the frame rate.
// Timed after a second of walking: the level's first drawn frame makes its pictures and the
// rasteriser's shaders, a one-off cost at the level's start that no later frame pays.
static void BM_WindowedPlayFrame(benchmark::State& state) {
    if (!haveDisplay()) return state.SkipWithError("no display (run under Xvfb)");
    fs::path res;
    if (state.range(0) == 1) {
        res = scratch("bigmap");
        writeBigLevel(res, 100, 512);
    }
    {
        Play p(res, true);
        if (!p.open(state.range(0) == 1 ? 1 : kBigLevel)) return state.SkipWithError("the level did not open");
        bool right = true;
        for (int i = 0; i < 60; ++i) {
            p.walk(right);
            p.engine.frame();
        }
        double slowest = 0;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            p.walk(right);
            p.engine.frame();
            slowest = std::max(slowest, std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - t0).count());
        }
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
        state.counters["slowest_ms"] = slowest;
    }
    std::error_code ec;
    if (!res.empty()) fs::remove_all(res, ec);
}
BENCHMARK(BM_WindowedPlayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// Two seconds of a windowed scene on the real clock: the share of a core it takes. A level at rest
// should sleep; Fireworks draws every frame.
static void windowedShare(benchmark::State& state, const std::string& scene) {
    if (!haveDisplay()) return state.SkipWithError("no display (run under Xvfb)");
    Play p({}, true, true);
    if (scene == "Game") {
        if (!p.open(kBigLevel)) return state.SkipWithError("the level did not open");
    } else {
        p.engine.loadScene(scene);
    }
    p.engine.runFor(0.5);  // settled: the first pictures made, the still screen reached
    double share = 0;
    long frames = 0;
    for (auto _ : state) {
        const double cpu0 = processCpuSeconds();
        const auto wall0 = std::chrono::steady_clock::now();
        const long f0 = p.engine.frameCount();
        while (std::chrono::steady_clock::now() - wall0 < std::chrono::seconds(2)) p.engine.frame();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        share = (processCpuSeconds() - cpu0) / wall;
        frames = p.engine.frameCount() - f0;
    }
    state.counters["core_share"] = share;
    state.counters["frames"] = static_cast<double>(frames);
}
static void BM_StillScreenShare(benchmark::State& state) {
    windowedShare(state, "Game");
}
BENCHMARK(BM_StillScreenShare)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
static void BM_FireworksWindowedShare(benchmark::State& state) {
    windowedShare(state, "Fireworks");
}
BENCHMARK(BM_FireworksWindowedShare)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
// The other two games' first screens, still: they should sleep like a level at rest.
static void BM_LineModeStillShare(benchmark::State& state) {
    windowedShare(state, "LineMode");
}
BENCHMARK(BM_LineModeStillShare)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
static void BM_SlidingModeStillShare(benchmark::State& state) {
    windowedShare(state, "SlidingMode");
}
BENCHMARK(BM_SlidingModeStillShare)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Vector pictures drawn at a size that changes every frame (a zoom, a pulse): 24 sprites of the box
// picture, headless at 1280 x 720, each a little larger than the last frame, then back.
static void BM_PictureSizeCache(benchmark::State& state) {
    EngineConfig c;
    c.headless = true;
    c.seed = 1;
    c.device.screenWidth = 1280;
    c.device.screenHeight = 720;
    log::setStderrEnabled(false);
    Engine engine(c);
    Scene& s = engine.activeScene();
    auto* cam = s.createObject("Main Camera");
    cam->localPosition = {0, 0, -10};
    cam->addComponent<Camera>()->orthographicSize = 10;
    const Picture box = Picture::load("Sprites/Box");
    std::vector<SceneObject*> sprites;
    for (int i = 0; i < 24; ++i) {
        auto* o = s.createObject("Box");
        o->localPosition = {-15.0f + (i % 8) * 4.0f, -6.0f + (i / 8) * 6.0f, 0};
        o->addComponent<SpriteRenderer>(box, Vec2(2, 2));
        sprites.push_back(o);
    }
    engine.setRenderEnabled(true);
    int frame = 0;
    for (auto _ : state) {
        const float k = 0.5f + 0.01f * static_cast<float>(frame++ % 100);
        for (auto* o : sprites) o->localScale = {k, k, 1};
        engine.frame();
    }
}
BENCHMARK(BM_PictureSizeCache)->Unit(benchmark::kMicrosecond);

#ifdef CW_GAME_BINARY
// The game's start to its first frame and out, headless, as a separate process.
static void BM_ProcessStartup(benchmark::State& state) {
    const fs::path data = scratch("startup");
    const std::string command =
        std::string(CW_GAME_BINARY) + " --headless --frames 1 --data-dir " + data.string() + " > /dev/null 2>&1";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("the game did not start");
    std::error_code ec;
    fs::remove_all(data, ec);
}
BENCHMARK(BM_ProcessStartup)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

#ifdef CW_TOOLS_BINARY
// `link generate --jobs N` (every valid 4 x 4 three-colour board) and `link pipes` (the 36 path files
// of the 6 x 6 board), as separate processes.
static void BM_LinkGenerate(benchmark::State& state) {
    const fs::path out = scratch("link") / "boards.txt";
    const std::string command = std::string(CW_TOOLS_BINARY) + " link generate --out " + out.string() +
                                " --jobs " + std::to_string(state.range(0)) + " > /dev/null 2>&1";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("link generate failed");
    std::error_code ec;
    fs::remove_all(out.parent_path(), ec);
}
BENCHMARK(BM_LinkGenerate)->Arg(1)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_LinkPipes(benchmark::State& state) {
    const fs::path out = scratch("pipes");
    const std::string command =
        std::string(CW_TOOLS_BINARY) + " link pipes --out " + out.string() + " > /dev/null 2>&1";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("link pipes failed");
    std::error_code ec;
    fs::remove_all(out, ec);
}
BENCHMARK(BM_LinkPipes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
#endif

// The player's hint from the start of the first 8 Medium levels and 10 moves into each reference,
// each search stopped after a fixed number of its stop polls so the work does not depend on the clock.
static void BM_HintFixedTable(benchmark::State& state) {
    using namespace cw::levels;
    std::ifstream in(std::string(CW_SOURCE_DIR) + "/data/Medium.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<PuzzleMap> positions;
    for (const auto& e : readLevelFile(text.str())) {
        PuzzleMap m;
        if (!fromRows(e.rows, m)) continue;
        positions.push_back(m);
        PuzzleMap in10 = m;
        for (size_t i = 0; i < 10 && i < e.solution.size(); ++i) {
            const int dir = cw::puzzle::indexOf(
                cw::puzzle::stepOfLetter(e.solution[i]).value_or(cw::puzzle::Step{}).direction);
            const int ahead = in10.worker + in10.offset(dir);
            auto it = std::find(in10.boxes.begin(), in10.boxes.end(), ahead);
            if (it != in10.boxes.end()) *it = ahead + in10.offset(dir);
            in10.worker = ahead;
        }
        std::sort(in10.boxes.begin(), in10.boxes.end());
        positions.push_back(in10);
        if (positions.size() >= 16) break;
    }
    if (positions.empty()) return state.SkipWithError("no levels");
    int solved = 0;
    for (auto _ : state) {
        solved = 0;
        for (const PuzzleMap& p : positions) {
            long polls = 0;
            Hint h = findHint(p, [&] { return ++polls > 2000; }, [&] { return polls > 4000; });
            solved += h.status == SolveStatus::Solved;
        }
    }
    state.counters["positions"] = static_cast<double>(positions.size());
    state.counters["solved"] = solved;
}
BENCHMARK(BM_HintFixedTable)->Unit(benchmark::kMillisecond);
