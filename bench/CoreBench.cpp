// Engine core: the cost of a frame over many objects and of many waiting tasks.
#include <benchmark/benchmark.h>

#include "Engine.h"
#include "Log.h"

using namespace cw;

namespace {
struct Spinner : ComponentOf<Spinner> {
    float angle = 0;
    void onFrame() override { angle += static_cast<float>(Time::deltaTime()); }
};

struct Waiter : ComponentOf<Waiter> {
    Task sleep() {
        // The wait is meant to outlast the run, so each task stays parked and a frame pays only
        // for carrying it.
        for (;;) co_await wait(1e9);
    }
};

EngineConfig headless() {
    EngineConfig c;
    c.headless = true;
    c.seed = 1;
    // Runs while the config is built as the engine's constructor argument, so engine start-up is
    // already quiet.
    log::setStderrEnabled(false);
    return c;
}
}  // namespace

static void BM_FrameOverObjects(benchmark::State& state) {
    Engine engine(headless());
    for (int i = 0; i < state.range(0); ++i) engine.activeScene().createObject("o")->addComponent<Spinner>();
    // An untimed frame first, so the one-off work of new components stays out of the measurement.
    engine.frame();
    for (auto _ : state) engine.frame();
}
BENCHMARK(BM_FrameOverObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

static void BM_FrameWithWaitingTasks(benchmark::State& state) {
    Engine engine(headless());
    auto* w = engine.activeScene().createObject("w")->addComponent<Waiter>();
    // One object owns all the tasks, so the count scales tasks and not objects.
    for (int i = 0; i < state.range(0); ++i) w->startTask(w->sleep());
    engine.frame();
    for (auto _ : state) engine.frame();
}
BENCHMARK(BM_FrameWithWaitingTasks)->Arg(10000)->Unit(benchmark::kMicrosecond);
