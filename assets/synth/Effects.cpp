// One-shot sound effects: push scrape, level jingle, level-entry whoosh, UI click, footstep.
#include <cmath>
#include <string>

#include "Dsp.h"

namespace cw::synth {

namespace {

using Samples = std::vector<double>;

double seconds(int i) {
    return static_cast<double>(i) / kSampleRate;
}

// A struck resonance: a decaying sine.
void addMode(Samples& x, double start, double hz, double decay, double gain) {
    const int s0 = secondsToSamples(start);
    const int n = static_cast<int>(x.size());
    for (int i = s0; i < n; ++i) {
        const double t = seconds(i - s0);
        // The 1.5 ms ramp starts the mode from zero, which avoids a click.
        const double env = std::exp(-t / decay) * std::fmin(1.0, t / 0.0015);
        // Stops once the tail is inaudible, about 11.5 decay times in. The test on t is needed
        // because the ramp makes env 0 on the very first sample, which would otherwise end the
        // loop at once.
        if (env < 1e-5 && t > decay) break;
        x[i] += gain * env * std::sin(kTwoPi * hz * t);
    }
}

// A small FM bell: bright attack that mellows as it decays.
void addBell(Samples& x, double start, double note, double decay, double gain, double ratio = 2.0) {
    const int s0 = secondsToSamples(start);
    const int n = static_cast<int>(x.size());
    const double f = midiToHz(note);
    for (int i = s0; i < n; ++i) {
        const double t = seconds(i - s0);
        const double env = std::exp(-t / decay) * std::fmin(1.0, t / 0.003);
        if (env < 1e-5 && t > decay) break;
        // The modulation depth fades 2.5 times as fast as the loudness, so the overtones die first
        // and leave a nearly pure sine.
        const double index = 1.6 * std::exp(-t / (0.4 * decay));
        x[i] += gain * env * std::sin(kTwoPi * f * t + index * std::sin(kTwoPi * f * ratio * t));
    }
}

// A chiptune note: filtered pulse with a short attack and release and a touch of late vibrato.
void addPulseNote(Samples& x, double start, double length, double note, double gain, double duty = 0.25) {
    const int s0 = secondsToSamples(start);
    const int len = secondsToSamples(length);
    // Attack, decay, sustain level, release. The release comes after the length, so a 0.09 s note
    // sounds for 0.18 s and overlaps a following one.
    Adsr env{0.004, 0.09, 0.55, 0.09};
    Oscillator osc;
    OnePole lp;
    const int total = env.totalSamples(len);
    for (int i = 0; i < total && s0 + i < static_cast<int>(x.size()); ++i) {
        const double t = seconds(i);
        // Vibrato of 0.6 percent, about a tenth of a semitone, starts after 150 ms, so short notes
        // stay almost plain. The oscillator accumulates phase, so the sudden change of pitch makes
        // no jump in the wave.
        const double vib = t > 0.15 ? 1.0 + 0.006 * std::sin(kTwoPi * 5.5 * t) : 1.0;
        const double v = lp.lowpass(osc.step(Wave::Pulse, midiToHz(note) * vib, duty), 4200.0);
        x[s0 + i] += gain * env.at(i, len) * v;
    }
}

void addTriangleNote(Samples& x, double start, double length, double note, double gain) {
    // The 0.25 s release may run past the buffer; the loop bound then cuts it off, and the
    // caller's closing fade hides the cut.
    const int s0 = secondsToSamples(start);
    const int len = secondsToSamples(length);
    Adsr env{0.01, 0.2, 0.6, 0.25};
    Oscillator osc;
    const int total = env.totalSamples(len);
    for (int i = 0; i < total && s0 + i < static_cast<int>(x.size()); ++i)
        x[s0 + i] += gain * env.at(i, len) * osc.step(Wave::Triangle, midiToHz(note));
}

// High-pass filter at about 20 Hz, working in place: a constant input of 1 comes out as 1, r, r*r
// and so on towards 0. The input must be stored in prevX before v is overwritten. Callers fade the
// edges after this step, so that the filter's own tail is faded too.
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

// Wooden crate dragged one cell: a low thud, knocks of the box's resonances, and a grainy scrape.
Samples moveBox() {
    Samples x(static_cast<size_t>(secondsToSamples(0.22)), 0.0);
    // Each effect that uses noise has a fixed seed, so it renders the same on every run. Adding or
    // moving a draw changes all the random values after it.
    Rng rng(101);
    Oscillator thud;
    for (size_t i = 0; i < x.size(); ++i) {
        const double t = seconds(static_cast<int>(i));
        // The pitch drops from 132 Hz towards 62 Hz and is near 88 Hz after 25 ms. The oscillator
        // sums the phase step by step; sin(2 pi f t) with a changing f would give the wrong pitch.
        const double f = 62.0 + 70.0 * std::exp(-t / 0.025);
        x[i] += 0.75 * std::exp(-t / 0.045) * std::fmin(1.0, t / 0.002) * thud.step(Wave::Sine, f);
    }
    // Higher modes are quieter and die sooner, so the knock loses its brightness first.
    addMode(x, 0.0, 187.0, 0.060, 0.40);
    addMode(x, 0.0, 431.0, 0.040, 0.28);
    addMode(x, 0.0, 776.0, 0.026, 0.18);
    addMode(x, 0.0, 1253.0, 0.016, 0.10);
    // scrape: irregular grains exciting a band-pass that falls as the box slows
    Svf grain, hiss;
    double nextGrain = 0.008;
    for (size_t i = 0; i < x.size(); ++i) {
        const double t = seconds(static_cast<int>(i));
        double impulse = 0.0;
        // Each grain is a single-sample impulse, followed by the next 3 to 9 ms later. None starts
        // after 0.18 s, which leaves the filter the last 40 ms to ring out.
        if (t >= nextGrain && t < 0.18) {
            impulse = rng.range(0.5, 1.0);
            nextGrain = t + rng.range(0.003, 0.009);
        }
        const double env = std::fmin(1.0, t / 0.015) * (t < 0.12 ? 1.0 : std::exp(-(t - 0.12) / 0.03));
        // Falls from 820 Hz to 490 Hz at the end of the 0.22 s. The line would reach zero near
        // 0.55 s, so a much longer sound needs another slope.
        const double cutoff = 820.0 - 1500.0 * t;
        // Stepped on every sample, also with a zero impulse, because the ringing between grains is
        // the sound.
        x[i] += 0.9 * grain.step(impulse, cutoff, 4.0).band;
        x[i] += 0.16 * env * hiss.step(rng.noise(), 1500.0, 1.2).band;
    }
    dcBlock(x);
    fadeEdges(x, 0.001, 0.03);
    return x;
}

// Rising chiptune run, a held note over a soft chord, and a few sparkles.
Samples levelCompleted() {
    Samples x(static_cast<size_t>(secondsToSamples(1.6)), 0.0);
    const struct {
        double start, length, note;
    } run[] = {{0.00, 0.09, 72}, {0.10, 0.09, 76}, {0.20, 0.09, 79},
               {0.30, 0.20, 84}, {0.54, 0.09, 81}, {0.64, 0.62, 84}};
    for (const auto& n : run) {
        addPulseNote(x, n.start, n.length, n.note, 0.32);
        // The bell doubles the note an octave higher.
        addBell(x, n.start, n.note + 12, 0.25, 0.10);
    }
    // The chord and the bass below it start together with the last, held note of the run at 0.64
    // s.
    for (double note : {60.0, 64.0, 67.0}) addTriangleNote(x, 0.64, 0.6, note, 0.16);
    addTriangleNote(x, 0.64, 0.6, 48.0, 0.22);
    Rng rng(202);
    for (int i = 0; i < 9; ++i) {
        // The jitter stays below the 0.07 s spacing, so sparkles keep their order; the last starts
        // before 1.25 s and has room to decay.
        const double t = 0.66 + 0.07 * i + rng.range(0.0, 0.03);
        // Picks one of six pitches a whole tone apart, from 96 to 106.
        addBell(x, t, 96.0 + 2.0 * rng.pick(6), 0.09, 0.05, 3.5);
    }
    dcBlock(x);
    fadeEdges(x, 0.001, 0.12);
    return x;
}

// Air sweeping upwards, then a two-note chime.
Samples enterLevel() {
    Samples x(static_cast<size_t>(secondsToSamples(0.5)), 0.0);
    Rng rng(303);
    Svf bp;
    for (size_t i = 0; i < x.size(); ++i) {
        const double t = seconds(static_cast<int>(i));
        // Sweeps from 300 to 3000 Hz in equal ratios, not equal steps: halfway, at 0.17 s, it is
        // near 950 Hz. After 0.34 s it holds.
        const double cutoff = 300.0 * std::pow(10.0, std::fmin(t / 0.34, 1.0));
        // Half a sine wave that peaks at 0.21 s. The clamp at 0.42 s matters: beyond it the sine
        // would turn negative, and a negative base with the power 1.6 gives NaN.
        const double env = std::pow(std::sin(kPi * std::fmin(t / 0.42, 1.0)), 1.6);
        x[i] += 0.55 * env * bp.step(rng.noise(), cutoff, 2.2).band;
    }
    // The chimes are seven semitones apart, a fifth, and the second enters at the peak of the
    // whoosh.
    addBell(x, 0.13, 88.0, 0.18, 0.22);
    addBell(x, 0.21, 95.0, 0.20, 0.18);
    dcBlock(x);
    fadeEdges(x, 0.002, 0.05);
    return x;
}

// Short tick with a little body, for buttons and tiles.
Samples click() {
    Samples x(static_cast<size_t>(secondsToSamples(0.06)), 0.0);
    Rng rng(404);
    for (size_t i = 0; i < x.size(); ++i) {
        const double t = seconds(static_cast<int>(i));
        const double attack = std::fmin(1.0, t / 0.0006);
        x[i] += attack * 0.8 * std::exp(-t / 0.005) * std::sin(kTwoPi * 1850.0 * t);
        x[i] += attack * 0.5 * std::exp(-t / 0.011) * std::sin(kTwoPi * 620.0 * t);
        // The noise skips the attack ramp, so it supplies the sharp onset while the two sines are
        // still rising.
        x[i] += 0.35 * std::exp(-t / 0.0012) * rng.noise();
    }
    dcBlock(x);
    fadeEdges(x, 0.0005, 0.015);
    return x;
}

// Soft footstep: muffled noise and a low thump.
Samples step() {
    Samples x(static_cast<size_t>(secondsToSamples(0.1)), 0.0);
    Rng rng(505);
    OnePole lp1, lp2;
    for (size_t i = 0; i < x.size(); ++i) {
        const double t = seconds(static_cast<int>(i));
        const double env = std::fmin(1.0, t / 0.003) * std::exp(-t / 0.022);
        // Two equal low-passes in series cut the highs twice as steeply as one, which muffles the
        // noise.
        x[i] += 0.9 * env * lp2.lowpass(lp1.lowpass(rng.noise(), 900.0), 900.0);
        x[i] += 0.35 * std::fmin(1.0, t / 0.002) * std::exp(-t / 0.03) * std::sin(kTwoPi * 120.0 * t);
    }
    dcBlock(x);
    fadeEdges(x, 0.001, 0.03);
    return x;
}

// A line joins its dots: a soft plucked note that bends up a fifth.
Samples lineJoin() {
    Samples x(static_cast<size_t>(secondsToSamples(0.22)), 0.0);
    addBell(x, 0.0, 79.0, 0.09, 0.30);
    // The fifth comes from a second bell seven semitones up, struck 50 ms later while the first
    // still rings.
    addBell(x, 0.05, 86.0, 0.12, 0.26);
    // With its release this note would last 0.37 s, so the 0.22 s buffer cuts it and the fade
    // below smooths the end.
    addTriangleNote(x, 0.0, 0.12, 67.0, 0.14);
    dcBlock(x);
    fadeEdges(x, 0.001, 0.05);
    return x;
}

// The whole board is filled: a rising arpeggio of bells over a short chord.
Samples lineSolved() {
    Samples x(static_cast<size_t>(secondsToSamples(1.0)), 0.0);
    const double notes[] = {72, 76, 79, 84, 88};
    // Bells start every 70 ms, and each rings longer than the one before, from a decay of 0.22 s
    // up to 0.42 s.
    for (int i = 0; i < 5; ++i) addBell(x, 0.07 * i, notes[i], 0.22 + 0.05 * i, 0.22);
    // The chord enters just after the last bell, struck at 0.28 s; its release would end at 1.1 s
    // and is cut at 1.0 s.
    for (double note : {60.0, 67.0, 72.0}) addTriangleNote(x, 0.3, 0.55, note, 0.12);
    dcBlock(x);
    fadeEdges(x, 0.001, 0.15);
    return x;
}

}  // namespace

// The second argument of finish sets the peak, and so the level of the effects against each other:
// a footstep at 0.4 is half the jingle's 0.8. Gains inside an effect only balance its own parts.
std::vector<float> renderEffect(const std::string& name) {
    if (name == "SoundMoveBox") return finish(moveBox(), 0.72);
    if (name == "SoundLevelCompleted") return finish(levelCompleted(), 0.8);
    if (name == "SoundEnterLevel") return finish(enterLevel(), 0.6);
    if (name == "Click") return finish(click(), 0.6);
    if (name == "SoundStep") return finish(step(), 0.4);
    if (name == "SoundLineJoin") return finish(lineJoin(), 0.5);
    if (name == "SoundLineSolved") return finish(lineSolved(), 0.7);
    // Names not matched above go on to the firework sounds, so an unknown name gives an empty
    // result, not an error.
    return renderFirework(name);
}

}  // namespace cw::synth
