// Small signal-processing kit for the synthesiser: random numbers, oscillators, envelopes, filters and
// a sample buffer that can wrap writes around its end (for seamless loops).
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "Synth.h"

namespace cw::synth {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

// Deterministic on every platform (std distributions are not).
class Rng {
  public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        uint32_t x = static_cast<uint32_t>(((state_ >> 18) ^ state_) >> 27);
        uint32_t rot = static_cast<uint32_t>(state_ >> 59);
        return (x >> rot) | (x << ((32 - rot) & 31));
    }
    double uniform() { return next() / 4294967296.0; }                    // [0, 1)
    double range(double a, double b) { return a + (b - a) * uniform(); }  // [a, b)
    int pick(int n) { return static_cast<int>(uniform() * n); }           // 0 .. n-1
    double noise() { return 2.0 * uniform() - 1.0; }                      // [-1, 1)
    bool chance(double p) { return uniform() < p; }

  private:
    uint64_t state_;
};

inline double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}
inline int secondsToSamples(double s) {
    return static_cast<int>(std::lround(s * kSampleRate));
}

// Band-limited step correction for saw and pulse waves (phase t in [0, 1), increment dt).
inline double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

enum class Wave { Sine, Triangle, Saw, Pulse, SoftSquare };

class Oscillator {
  public:
    void reset(double phase = 0.0) { phase_ = phase; }
    // One sample at frequency hz; duty is the pulse width for Wave::Pulse.
    double step(Wave wave, double hz, double duty = 0.5) {
        const double dt = hz / kSampleRate;
        const double t = phase_;
        double v = 0.0;
        switch (wave) {
            case Wave::Sine:
                v = std::sin(kTwoPi * t);
                break;
            case Wave::Triangle:
                v = 1.0 - 4.0 * std::fabs(t - 0.5);
                break;
            case Wave::Saw:
                v = 2.0 * t - 1.0 - polyBlep(t, dt);
                break;
            case Wave::Pulse: {
                double t2 = t + (1.0 - duty);
                if (t2 >= 1.0) t2 -= 1.0;
                v = (t < duty ? 1.0 : -1.0) + polyBlep(t, dt) - polyBlep(t2, dt);
                v -= 2.0 * duty - 1.0;  // centre the wave
                break;
            }
            case Wave::SoftSquare:
                // sine through a gentle shaper: rounder than a square, brighter than a sine
                v = std::tanh(2.5 * std::sin(kTwoPi * t)) / std::tanh(2.5);
                break;
        }
        phase_ += dt;
        if (phase_ >= 1.0) phase_ -= std::floor(phase_);
        return v;
    }

  private:
    double phase_ = 0.0;
};

// Attack-decay-sustain-release envelope over a note of `length` samples (release follows the note).
struct Adsr {
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;  // seconds / level
    int totalSamples(int length) const { return length + secondsToSamples(release); }
    double at(int i, int length) const {
        const double t = static_cast<double>(i) / kSampleRate;
        const double noteEnd = static_cast<double>(length) / kSampleRate;
        auto held = [&](double tt) {
            if (tt < attack) return tt / attack;
            tt -= attack;
            if (tt < decay) return 1.0 - (1.0 - sustain) * (tt / decay);
            return sustain;
        };
        if (t < noteEnd) return held(t);
        const double r = (t - noteEnd) / release;
        return r >= 1.0 ? 0.0 : held(noteEnd) * (1.0 - r) * (1.0 - r);
    }
};

// Topology-preserving state-variable filter (stable under fast cutoff sweeps).
class Svf {
  public:
    struct Out {
        double low, band, high;
    };
    void set(double cutoffHz, double q) {
        cutoffHz = std::fmin(cutoffHz, 0.45 * kSampleRate);
        g_ = std::tan(kPi * cutoffHz / kSampleRate);
        k_ = 1.0 / q;
        a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    }
    Out step(double x) {
        const double v3 = x - ic2_;
        const double v1 = a1_ * ic1_ + g_ * a1_ * v3;
        const double v2 = ic2_ + g_ * v1;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {v2, v1, x - k_ * v1 - v2};
    }
    Out step(double x, double cutoffHz, double q) {
        set(cutoffHz, q);
        return step(x);
    }

  private:
    double ic1_ = 0.0, ic2_ = 0.0;
    double g_ = 0.0, k_ = 1.0, a1_ = 1.0;
};

class OnePole {
  public:
    void set(double cutoffHz) { a_ = 1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate); }
    double step(double x) {
        y_ += a_ * (x - y_);
        return y_;
    }
    double lowpass(double x, double cutoffHz) {
        set(cutoffHz);
        return step(x);
    }

  private:
    double a_ = 1.0, y_ = 0.0;
};

// Mono mix buffer. With wrap on, writes past the end continue at the start, so tails of notes near the
// end of a loop sound at its beginning and the loop joins without a seam.
class Buffer {
  public:
    Buffer(int length, bool wrap) : data_(static_cast<size_t>(length), 0.0), wrap_(wrap) {}
    int size() const { return static_cast<int>(data_.size()); }
    void add(long index, double v) {
        const long n = static_cast<long>(data_.size());
        if (wrap_) {
            index %= n;
            if (index < 0) index += n;
        } else if (index < 0 || index >= n) {
            return;
        }
        data_[static_cast<size_t>(index)] += v;
    }
    std::vector<double>& data() { return data_; }

  private:
    std::vector<double> data_;
    bool wrap_;
};

// Removes the mean, scales the peak to `peak`, and converts to float.
std::vector<float> finish(std::vector<double> x, double peak);

// Fades the first `in` and last `out` seconds (one-shot sounds start and end in silence).
void fadeEdges(std::vector<double>& x, double in, double out);

std::vector<float> renderEffect(const std::string& name);
// Firework sounds ("FireworkShoot", "FireworkExplosion", "FireworkCrackle1" .. "3"); empty for others.
std::vector<float> renderFirework(const std::string& name);
std::vector<float> renderMusic(int pack);

}  // namespace cw::synth
