// Particles: simulating a steady crowd of them (no drawing), and a headless 1920 x 1080 frame of the
// Fireworks scene drawn on the software renderer, through the flat and the tilted camera.
#include <benchmark/benchmark.h>

#include "Engine.h"
#include "Log.h"
#include "render/Camera.h"
#include "render/ParticleSystem.h"

using namespace cw;

namespace {

EngineConfig headless(bool draw) {
    EngineConfig c;
    c.headless = true;
    c.seed = 1;
    c.render = draw;
    c.device.screenWidth = 1920;
    c.device.screenHeight = 1080;
    log::setStderrEnabled(false);
    return c;
}

}  // namespace

// range(0) particles alive on average: emitted at that rate with one second of life.
static void BM_ParticleSimulation(benchmark::State& state) {
    Engine engine(headless(false));
    engine.setRenderEnabled(false);
    auto* ps = engine.activeScene().createObject("Effect")->addComponent<ParticleSystem>();
    ps->rateOverTime = static_cast<float>(state.range(0));
    ps->maxParticles = 100000;
    ps->startLifetime = 1;
    ps->coneAngle = 180;
    ps->gravityModifier = 0.2f;
    ps->drag = 0.5f;
    engine.runFor(1.2);
    for (auto _ : state) engine.frame();
    state.counters["particles"] = ps->particleCount();
}
BENCHMARK(BM_ParticleSimulation)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

static void fireworksFrame(benchmark::State& state, bool tilted) {
    Engine engine(headless(true));
    engine.loadScene("Fireworks");
    engine.setRenderEnabled(false);
    engine.runFor(3.0);  // a few bursts in the sky
    if (tilted) {
        Camera* cam = Camera::main();
        cam->orthographic = false;
        cam->object().localPosition = {0, -7.5f, -15};
        cam->object().localEulerAngles = {-22, 0, 0};
    }
    engine.setRenderEnabled(true);
    int live = 0;
    for (auto _ : state) {
        engine.frame();
        live = 0;
        for (Renderer* r : Renderer::all())
            if (auto* ps = dynamic_cast<ParticleSystem*>(r)) live += ps->particleCount();
    }
    state.counters["particles"] = live;
}

static void BM_FireworksFrameFlat(benchmark::State& state) {
    fireworksFrame(state, false);
}
BENCHMARK(BM_FireworksFrameFlat)->Unit(benchmark::kMillisecond);

static void BM_FireworksFrameTilted(benchmark::State& state) {
    fireworksFrame(state, true);
}
BENCHMARK(BM_FireworksFrameTilted)->Unit(benchmark::kMillisecond);
