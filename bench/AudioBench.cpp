// Audio: a frame with many playing sources on the silent back end, and one frame's voice updates
// through OpenAL Soft's null driver.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "Engine.h"
#include "Log.h"
#include "audio/AudioBackend.h"
#include "audio/AudioModule.h"
#include "audio/AudioSource.h"

using namespace cw;

namespace {
EngineConfig headlessAudio() {
    EngineConfig c;
    c.headless = true;
    c.seed = 1;
    log::setStderrEnabled(false);
    return c;
}

std::shared_ptr<AudioClip> tone(int frames) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) s[i] = static_cast<std::int16_t>((i * 97) % 20000 - 10000);
    return AudioClip::fromSamples("tone", std::move(s), 1, 22050);
}
}  // namespace

// Looping sources plus ten short one-shots started every frame (an effect pool in use).
static void BM_AudioFrameSilent(benchmark::State& state) {
    Engine engine(headlessAudio());
    auto loopClip = tone(22050);
    auto shortClip = tone(512);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < state.range(0); ++i) {
        auto* o = engine.activeScene().createObject("Channel");
        o->setPosition({static_cast<float>(i % 20), static_cast<float>(i / 20), 0});
        auto* s = o->addComponent<AudioSource>(loopClip);
        s->loop = true;
        s->rolloff = AudioRolloff::Linear;
        s->play();
        sources.push_back(s);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        for (int k = 0; k < 10; ++k) sources[next++ % sources.size()]->playOneShot(shortClip, 0.5f);
        engine.frame();
        AudioModule::current()->clearPlayLog();
    }
}
BENCHMARK(BM_AudioFrameSilent)->Arg(256)->Unit(benchmark::kMicrosecond);

// Listener plus every voice's gain, pitch, loop and position, as the module sends them each frame.
static void BM_AudioOpenALNullVoiceUpdate(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    auto backend = audio::makeOpenALBackend();
    if (!backend) {
        state.SkipWithError("no OpenAL null driver");
        return;
    }
    auto clip = tone(22050);
    std::vector<int> voices;
    audio::VoiceParams p;
    p.loop = true;
    p.spatial = true;
    for (int i = 0; i < state.range(0); ++i) voices.push_back(backend->start(*clip, p));
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        backend->setListener({0, 0, -10}, {0, 0, 1}, {0, 1, 0});
        for (int v : voices) {
            p.position = {t, 0, 0};
            p.gain = 0.5f + 0.5f * (t - static_cast<int>(t));
            backend->update(v, p);
            benchmark::DoNotOptimize(backend->state(v));
        }
    }
    for (int v : voices) backend->release(v);
}
BENCHMARK(BM_AudioOpenALNullVoiceUpdate)->Arg(64)->Unit(benchmark::kMicrosecond);
