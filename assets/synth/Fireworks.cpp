// Firework sounds: the rocket's whistling launch, the burst, and three kinds of crackle.
#include <cmath>
#include <string>

#include "Dsp.h"

namespace cw::synth {

namespace {

using Samples = std::vector<double>;

double seconds(int i) {
    return static_cast<double>(i) / kSampleRate;
}

void dcBlock(Samples& x) {
    double prevX = 0.0, prevY = 0.0;
    const double r = 1.0 - kTwoPi * 20.0 / kSampleRate;
    for (double& v : x) {
        const double y = v - prevX + r * prevY;
        prevX = v;
        prevY = y;
        v = y;
    }
}

// Launch: a hiss of burning powder swept upward with a faint rising whistle.
Samples shoot() {
    Samples x(static_cast<size_t>(secondsToSamples(0.7)), 0.0);
    Rng rng(611);
    Svf bp;
    Oscillator whistle;
    for (size_t i = 0; i < x.size(); ++i) {
        const double t = seconds(static_cast<int>(i));
        const double env = std::fmin(1.0, t / 0.02) * std::exp(-t / 0.3);
        const double cutoff = 900.0 + 3200.0 * std::fmin(1.0, t / 0.55);
        x[i] += 0.8 * env * bp.step(rng.noise(), cutoff, 1.6).band;
        x[i] += 0.12 * env * whistle.step(Wave::Sine, 1400.0 + 1500.0 * t);
    }
    return x;
}

// Burst: a deep thump, a crack at its front and a rumbling tail that fades with the echo.
Samples explosion() {
    Samples x(static_cast<size_t>(secondsToSamples(1.3)), 0.0);
    Rng rng(622);
    OnePole lp1, lp2, lp3;
    Oscillator thump;
    for (size_t i = 0; i < x.size(); ++i) {
        const double t = seconds(static_cast<int>(i));
        const double attack = std::fmin(1.0, t / 0.003);
        const double body = attack * std::exp(-t / 0.28);
        const double cutoff = 200.0 + 2400.0 * std::exp(-t / 0.05);
        x[i] += 1.2 * body * lp2.lowpass(lp1.lowpass(rng.noise(), cutoff), cutoff);
        x[i] +=
            0.7 * attack * std::exp(-t / 0.12) * thump.step(Wave::Sine, 48.0 + 60.0 * std::exp(-t / 0.04));
        x[i] += 0.35 * attack * std::exp(-t / 0.012) * rng.noise();
        // a late reflection off far walls
        x[i] += 0.25 * std::exp(-std::fabs(t - 0.32) / 0.15) * lp3.lowpass(rng.noise(), 500.0);
    }
    return x;
}

// Crackle: a scatter of tiny sharp pops, denser or sparser by variant.
Samples crackle(int variant) {
    const double length = 0.45 + 0.1 * variant;
    Samples x(static_cast<size_t>(secondsToSamples(length)), 0.0);
    Rng rng(633 + static_cast<uint64_t>(variant));
    Svf hp;
    double next = 0.003;
    const double gapMin = 0.004 + 0.003 * variant, gapMax = 0.025 + 0.01 * variant;
    const int n = static_cast<int>(x.size());
    for (int i = 0; i < n; ++i) {
        const double t = seconds(i);
        if (t >= next && t < length - 0.06) {
            // each pop: a few samples of decaying noise, louder early in the crackle
            const double gain = rng.range(0.4, 1.0) * std::exp(-t / (0.25 + 0.05 * variant));
            const int len = secondsToSamples(rng.range(0.002, 0.006));
            for (int k = 0; k < len && i + k < n; ++k)
                x[i + k] += gain * std::exp(-static_cast<double>(k) / (len * 0.3)) * rng.noise();
            next = t + rng.range(gapMin, gapMax);
        }
    }
    for (double& v : x) v = hp.step(v, 2500.0, 0.8).high + 0.3 * v;
    return x;
}

}  // namespace

std::vector<float> renderFirework(const std::string& name) {
    Samples x;
    double peak = 0.7;
    if (name == "FireworkShoot") {
        x = shoot();
        peak = 0.55;
    } else if (name == "FireworkExplosion") {
        x = explosion();
        peak = 0.8;
    } else if (name.size() == 16 && name.rfind("FireworkCrackle", 0) == 0 && name[15] >= '1' &&
               name[15] <= '3') {
        x = crackle(name[15] - '1');
        peak = 0.6;
    } else {
        return {};
    }
    dcBlock(x);
    fadeEdges(x, 0.001, 0.04);
    return finish(std::move(x), peak);
}

}  // namespace cw::synth
