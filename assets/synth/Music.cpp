// Level music: one looping piece per pack, composed from a seed and rendered on a 16th-note grid.
// Every voice is written into a wrapping buffer, so note tails and echoes that run past the end of the
// loop sound at its start and the loop joins without a seam.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "Dsp.h"

namespace cw::synth {

namespace {

// The pattern strings and the loops that read them are written for 16 steps a bar and 32 a phrase,
// so this number cannot change on its own.
constexpr int kStepsPerBar = 16;
// Four two-bar phrases of 32 steps make 128 steps, which is 8 bars of 16; melody() fills a section
// exactly because of this match.
constexpr int kBarsPerSection = 8;
constexpr double kMusicRms = 0.16;  // loudness of every loop, so packs sound equally loud
constexpr double kMusicPeak = 0.85;

struct Instrument {
    Wave wave = Wave::Triangle;
    double duty = 0.5;
    Adsr env;
    double cutoff = 0.0;  // low-pass cutoff in Hz, 0 for none
    double pluck = 0.0;   // extra cutoff at the attack, as a multiple of cutoff
    double gain = 0.3;
    double vibrato = 0.0;  // depth in semitones, after a short delay
    double detune = 0.0;   // cents of a second, detuned oscillator (0 for none)
};

// The patterns are read by index through raw pointers with no length check, so each string must
// hold at least 16 characters.
struct Drums {
    const char* kick;  // 16 steps: 'x' hit, '.' rest
    const char* snare;
    const char* hat;   // 'x' closed, 'o' open, '.' rest
    const char* fill;  // snare pattern for the last bar of a section
    double kickGain, snareGain, hatGain;
};

// songFor fills this by position, so reordering fields silently swaps values of the same type.
// Each rhythm string must be 32 characters long and each bar pattern 16.
struct Song {
    uint64_t seed;
    double bpm;
    int root;                  // tonic of the melody's octave (MIDI)
    std::array<int, 7> scale;  // semitone offsets of the mode
    // Degrees count from zero: 0 is the chord on the tonic and 5 the one on the sixth note of the
    // scale.
    std::array<int, 4> progA;  // chord degree per bar, repeated twice in a section
    std::array<int, 4> progB;
    const char* form;                  // sections, e.g. "ABA"
    std::vector<const char*> rhythms;  // two-bar melody rhythms: 'x' onset, '-' hold, '.' rest
    int melodyLow, melodyHigh;         // melody range in scale degrees above the tonic
    Instrument lead, bass, chords, arp;
    const char* bassPattern;   // 16 steps: 'R' root, 'O' octave, 'F' fifth, '-' hold, '.' rest
    const char* chordPattern;  // 16 steps: 'x' chord, '-' hold, '.' rest
    const char* arpPattern;    // 16 steps: chord-tone index '0'..'3', '.' rest
    double echo;               // gain of the lead's dotted-eighth echo
    Drums drums;
};

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kDorian{0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> kHarmonicMinor{0, 2, 3, 5, 7, 8, 11};

// Vibrato and detune default to 0, which playNote takes as switched off. A cutoff of 0 skips the
// filters in the same way.
Instrument inst(Wave w, double duty, Adsr env, double cutoff, double pluck, double gain, double vibrato = 0.0,
                double detune = 0.0) {
    Instrument i;
    i.wave = w;
    i.duty = duty;
    i.env = env;
    i.cutoff = cutoff;
    i.pluck = pluck;
    i.gain = gain;
    i.vibrato = vibrato;
    i.detune = detune;
    return i;
}

// Calm for the first pack, rising to driving for the last.
Song songFor(int pack) {
    // Values outside 1 to 4 fall through to the last song, so the caller has to restrict the pack
    // number.
    switch (pack) {
        case 1:  // Entrance: a slow, warm lullaby in C major
            return Song{
                11,
                84.0,
                72,
                kMajor,
                {0, 5, 3, 4},
                {3, 4, 2, 5},
                "ABA",
                {"x-------x---x---x---------------", "x-----x-x-------x---x---x-------",
                 "x---x---x-------x-------x-------", "x-----x-----x---x---------------"},
                0,
                9,
                inst(Wave::Triangle, 0.5, {0.03, 0.25, 0.75, 0.35}, 3000, 0.0, 0.34, 0.12),
                inst(Wave::Sine, 0.5, {0.01, 0.4, 0.6, 0.3}, 0, 0.0, 0.42),
                inst(Wave::Saw, 0.5, {0.45, 0.5, 0.8, 0.6}, 900, 0.0, 0.06, 0.0, 9.0),
                inst(Wave::Sine, 0.5, {0.002, 0.25, 0.0, 0.2}, 0, 0.0, 0.08),
                "R-------F-------",
                "x---------------",
                "0.1.2.1.3.1.2.1.",
                0.3,
                {"x.......x.......", "................", "..x...x...x...x.", "................", 0.45, 0.0,
                 0.035},
            };
        // The arpeggio is silent here twice over: its gain is 0 and its pattern is all rests.
        case 2:  // Easy: a bouncy chiptune in G major
            return Song{
                22,
                100.0,
                67,
                kMajor,
                {0, 4, 5, 3},
                {5, 3, 0, 4},
                "AABA",
                {"x---x-x-x---x---x-x-x---x-------", "x-x-x---x---x-x-x---x-x-x-------",
                 "x---x---x-x-x---x---x---x---x---", "..x-x-x-x---x---x-x-x---x-------"},
                0,
                9,
                inst(Wave::Pulse, 0.5, {0.005, 0.12, 0.6, 0.09}, 3400, 0.5, 0.24, 0.1),
                inst(Wave::Triangle, 0.5, {0.005, 0.15, 0.5, 0.06}, 0, 0.0, 0.48),
                inst(Wave::Pulse, 0.25, {0.003, 0.08, 0.3, 0.05}, 2400, 0.0, 0.06),
                inst(Wave::Pulse, 0.25, {0.002, 0.06, 0.0, 0.04}, 3000, 0.0, 0.0),
                "R...R.O.R...R.O.",
                "..x-..x-..x-..x-",
                "................",
                0.22,
                {"x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "....x.......x.xx", 0.6, 0.32,
                 0.05},
            };
        case 3:  // Medium: a thoughtful groove in A dorian
            return Song{
                33,
                110.0,
                69,
                kDorian,
                {0, 3, 0, 6},
                {5, 6, 0, 4},
                "ABAB",
                {"x--x--x-x-x-x---x--x--x-x-------", "x-x-x-x-x---x-x-x--x--x-x---x---",
                 "x---x-x--x--x---x---x-x--x--x---", "x--x--x---x-x-x-x-------x-x-x---"},
                0,
                10,
                inst(Wave::Pulse, 0.25, {0.004, 0.1, 0.6, 0.08}, 3000, 0.6, 0.22, 0.08),
                inst(Wave::Saw, 0.5, {0.004, 0.12, 0.45, 0.05}, 600, 1.5, 0.4),
                inst(Wave::Pulse, 0.5, {0.004, 0.1, 0.35, 0.06}, 1800, 0.0, 0.05),
                inst(Wave::Pulse, 0.125, {0.002, 0.07, 0.0, 0.04}, 2600, 0.0, 0.06),
                "R.RO.RR.R.RO.RF.",
                "x-....x-........",
                "0121012101210121",
                0.25,
                {"x.....x...x.....", "....x.......x...", "x.x.x.x.x.x.x.xx", "....x.......xxxx", 0.7, 0.36,
                 0.05},
            };
        // The melody's range starts at degree 1, above the low tonic, so the cadence lands on
        // degree 7, the tonic an octave up.
        case 4:  // Hard: tense and quick in E minor
            return Song{
                44,
                126.0,
                64,
                kMinor,
                {0, 6, 5, 6},
                {0, 3, 5, 4},
                "AABB",
                {"x-x-xx-x-x-xx---x-x-xx-x-x-x-x--", "x--x--x-x-xxx---x--x--x-x-x-x---",
                 "xx-x-x-xx-x-x---xx-x-x-xx-xxx---", "x--x--x-x--x--x-x-x-x-x-x-------"},
                1,
                11,
                inst(Wave::Saw, 0.5, {0.004, 0.1, 0.65, 0.07}, 2600, 0.8, 0.2, 0.07, 7.0),
                inst(Wave::Pulse, 0.5, {0.003, 0.08, 0.4, 0.03}, 800, 1.5, 0.36),
                inst(Wave::Pulse, 0.25, {0.003, 0.06, 0.25, 0.04}, 2000, 0.0, 0.05),
                inst(Wave::Pulse, 0.25, {0.002, 0.05, 0.0, 0.03}, 3200, 0.0, 0.07),
                "RRORRRORRRORRFOR",
                "x--.x--.x--.x--.",
                "0120012001200120",
                0.15,
                {"x...x...x...x...", "....x.......x...", "xxoxxxoxxxoxxxox", "....x...x.x.xxxx", 0.8, 0.4,
                 0.045},
            };
        // An echo gain of 0 makes compose() skip the second copy of the lead altogether.
        default:  // Extreme: a driving chase in C harmonic minor
            return Song{
                55,
                144.0,
                60,
                kHarmonicMinor,
                {0, 5, 3, 4},
                {5, 3, 6, 4},
                "ABABA",
                {"xxx-xx-xx-x-xxx-xxx-xx-xx-xxxx--", "x-xxx-xxx-x-x-x-x-xxx-xxx-xxx---",
                 "xx-xx-xx-xx-x-x-xx-xx-xx-xxxxx--", "x-x-x-xxx-x-x-x-xxx-x-x-x-x-----"},
                2,
                12,
                inst(Wave::Pulse, 0.25, {0.003, 0.08, 0.7, 0.06}, 3600, 0.5, 0.2, 0.05, 6.0),
                inst(Wave::Saw, 0.5, {0.002, 0.07, 0.5, 0.03}, 700, 2.0, 0.36),
                inst(Wave::Saw, 0.5, {0.003, 0.06, 0.3, 0.04}, 1600, 0.0, 0.05, 0.0, 10.0),
                inst(Wave::Pulse, 0.125, {0.002, 0.045, 0.0, 0.03}, 3600, 0.0, 0.07),
                "ROROROROROROROFO",
                "x.x...x.x.x...x.",
                "0123012301230123",
                0.0,
                {"x...x...x...x.x.", "....x.......x...", "xxoxxxoxxxoxxxox", "....x...x.xxxxxx", 0.9, 0.45,
                 0.05},
            };
    }
}

// One random generator serves the whole piece: it is drawn on for both melodies first, then for
// snare and hat noise as bars are laid down. Adding, removing or reordering a draw therefore
// changes everything drawn after it. The song and the buffer are held by reference and must
// outlive the composer.
class Composer {
  public:
    Composer(const Song& song, Buffer& out)
        : song_(song), out_(out), sps_(60.0 / song.bpm / 4.0 * kSampleRate), rng_(song.seed) {}

    // Static, because the buffer has to be sized before a Composer can be built on it. "ABA" gives
    // 3 * 8 * 16 = 384 steps.
    static int totalSteps(const Song& song) {
        return static_cast<int>(std::string(song.form).size()) * kBarsPerSection * kStepsPerBar;
    }
    // Rounds the full product once, using the same step length as start(), so the step after the
    // last one falls on the buffer's end. At 84 bpm a step is 3937.5 samples, and 384 steps make
    // 1512000.
    static int totalSamples(const Song& song) {
        return static_cast<int>(std::lround(totalSteps(song) * (60.0 / song.bpm / 4.0 * kSampleRate)));
    }

    void compose() {
        // each distinct section gets its melody once; repeats reuse it
        std::string form = song_.form;
        // A is composed before B even if a form were to open with B, since the order of the calls
        // decides which random numbers each one gets.
        std::vector<Note> melodyA = melody(song_.progA, 0);
        // A lift of 2 moves the B melody's range and starting note upward, to set it off from A.
        std::vector<Note> melodyB = melody(song_.progB, 2);
        for (size_t s = 0; s < form.size(); ++s) {
            const bool isB = form[s] == 'B';
            const auto& prog = isB ? song_.progB : song_.progA;
            const int base = static_cast<int>(s) * kBarsPerSection * kStepsPerBar;
            for (const Note& n : isB ? melodyB : melodyA) {
                playNote(base + n.step, n.length, n.pitch, song_.lead, n.velocity);
                // Three 16ths make the dotted eighth. In the final section an echo may start or
                // ring past the last step, and the wrapping buffer carries it to the opening.
                if (song_.echo > 0.0)
                    playNote(base + n.step + 3, n.length, n.pitch, song_.lead, n.velocity * song_.echo);
            }
            for (int bar = 0; bar < kBarsPerSection; ++bar) {
                // The four chords run twice through the eight bars, in step with melody(), whose
                // phrases take chords 0-1, 2-3, 0-1 and 2-3.
                const int chord = prog[bar % 4];
                const int at = base + bar * kStepsPerBar;
                backing(at, chord);
                drums(at, bar == kBarsPerSection - 1);
            }
        }
    }

  private:
    // The step counts from the start of the phrase, then of the section once melody() has added
    // its offset. The pitch is already a MIDI number, not a scale degree.
    struct Note {
        int step, length;
        int pitch;
        double velocity;
    };

    // Flooring keeps the remainder within 0..6 for negative degrees too. In C major with root 72,
    // degree 9 is octave 1, step 2, giving 72 + 12 + 4 = 88; degree -1 is octave -1, step 6,
    // giving 71.
    int pitchOf(int degree) const {
        const int oct = static_cast<int>(std::floor(degree / 7.0));
        const int d = degree - 7 * oct;
        return song_.root + 12 * oct + song_.scale[static_cast<size_t>(d)];
    }
    // Root, third and fifth lie 0, 2 and 4 scale steps above the chord's degree. The double modulo
    // copes with negative differences: degree 0 against chord 5 gives -5, then 2, so it is the
    // third.
    static bool isChordTone(int degree, int chord) {
        const int r = ((degree - chord) % 7 + 7) % 7;
        return r == 0 || r == 2 || r == 4;
    }
    // Tonics are the multiples of 7. From degree 4 in 0..9 the distances are 4 to 0 and 3 to 7, so
    // 7 wins. A range without a tonic yields lo.
    static int tonicNear(int from, int lo, int hi) {
        int best = lo, bestDist = 1 << 20;
        for (int d = lo; d <= hi; ++d) {
            if (((d % 7) + 7) % 7 == 0 && std::abs(d - from) < bestDist) {
                best = d;
                bestDist = std::abs(d - from);
            }
        }
        return best;
    }
    // Distance 0 is tried first, so a starting note that already fits is returned. On a tie the
    // upper note wins: from 1 over chord 0, degree 2 is chosen before 0. If nothing in range fits,
    // the input comes back unchanged.
    int nearestChordTone(int from, int chord, int lo, int hi) const {
        for (int d = 0; d < 7; ++d) {
            for (int sign : {1, -1}) {
                const int c = from + sign * d;
                if (c >= lo && c <= hi && isChordTone(c, chord)) return c;
            }
        }
        return from;
    }

    // The chord tone nearest to `from` in direction dir (never `from` itself), or the other way at the edges.
    int chordToneToward(int from, int dir, int chord, int lo, int hi) const {
        // The second attempt runs with the direction reversed. Neighbouring chord tones are at
        // most 3 degrees apart, so a search of 5 comes up empty only where the range cuts it
        // short.
        for (int attempt = 0; attempt < 2; ++attempt, dir = -dir) {
            for (int d = 1; d <= 5; ++d) {
                const int c = from + dir * d;
                if (c >= lo && c <= hi && isChordTone(c, chord)) return c;
            }
        }
        return nearestChordTone(from, chord, lo, hi);
    }

    // A two-bar phrase over chords c0, c1 starting near `from`: stepwise motion along a contour that turns
    // now and then, chord tones on the strong beats and long notes, the tonic at a cadence.
    std::vector<Note> phrase(const char* rhythm, int c0, int c1, int& from, int lo, int hi, bool cadence) {
        std::vector<Note> notes;
        const std::string r = rhythm;
        int dir = rng_.chance(0.5) ? 1 : -1;
        int repeats = 0;
        for (int i = 0; i < 32; ++i) {
            // Holds and rests are passed over here; holds are counted into the length of the onset
            // before them.
            if (r[static_cast<size_t>(i)] != 'x') continue;
            int len = 1;
            while (i + len < 32 && r[static_cast<size_t>(i + len)] == '-') ++len;
            const int chord = i < 16 ? c0 : c1;
            // Strong means the first or third beat of a bar, or a note lasting six steps or more,
            // where a clash with the chord would be most audible.
            const bool strong = (i % 8) == 0 || len >= 6;
            // Stays true when no further onset follows, even if holds or rests still fill out the
            // phrase.
            bool last = true;
            for (int j = i + 1; j < 32; ++j) last = last && r[static_cast<size_t>(j)] != 'x';
            // Near either end the contour is turned back inward before the pitch is chosen, so the
            // melody does not press against the limit.
            if (from <= lo + 1) dir = 1;
            if (from >= hi - 1) dir = -1;
            int p;
            if (last && cadence) {
                p = tonicNear(from, lo, hi);
            } else if (strong || last) {
                // With a chance of one in five a chord tone is repeated, provided the previous
                // note was not itself a repeat. The chance is drawn before the chord test, so the
                // random sequence depends on repeats but not on the chord.
                p = (repeats == 0 && rng_.chance(0.2) && isChordTone(from, chord))
                        ? from
                        : chordToneToward(from, dir, chord, lo, hi);
            } else {
                const double u = rng_.uniform();
                // Weak notes move by one degree 60% of the time, two 25%, three 8%, and stay put
                // for the remaining 7%.
                const int step = u < 0.6 ? 1 : u < 0.85 ? 2 : u < 0.93 ? 3 : 0;
                // A stay that would follow an earlier repeat becomes a single step, so the line
                // does not stall on one pitch.
                p = from + dir * ((step == 0 && repeats > 0) ? 1 : step);
                // The pitch is already settled, so a turn here takes effect from the next note on.
                if (rng_.chance(0.3)) dir = -dir;
            }
            // A leap can still overshoot: with a top of 9, going up 3 from 7 gives 10, which is
            // pulled back to 9.
            p = std::clamp(p, lo, hi);
            repeats = (p == from) ? repeats + 1 : 0;
            const double vel = (i % 4 == 0) ? 1.0 : 0.82;
            notes.push_back({i, len, pitchOf(p), vel});
            // The caller's variable is updated as well, so the next phrase continues from the last
            // degree sung here.
            from = p;
        }
        return notes;
    }

    // An eight-bar melody: phrases a b a' c, with c closing on the tonic.
    std::vector<Note> melody(const std::array<int, 4>& prog, int lift) {
        // The top rises by the full lift and the bottom by half, so B gets a slightly wider range:
        // 0..9 becomes 1..11.
        const int lo = song_.melodyLow + lift / 2, hi = song_.melodyHigh + lift;
        const auto& rh = song_.rhythms;
        const int r0 = rng_.pick(static_cast<int>(rh.size()));
        // The offset runs from 1 to size - 1, so the second rhythm differs from the first. With
        // four rhythms, r0 = 3 and a pick of 2 give (3 + 1 + 2) % 4 = 2. This needs at least two
        // rhythms in the song.
        const int r1 = (r0 + 1 + rng_.pick(static_cast<int>(rh.size()) - 1)) % static_cast<int>(rh.size());
        // Begins mid-range, raised by the lift: degree 4 for a range of 0..9, and 8 for the lifted
        // 1..11.
        int from = std::clamp((lo + hi) / 2 + lift, lo, hi);
        const int start = from;
        std::vector<Note> a = phrase(rh[static_cast<size_t>(r0)], prog[0], prog[1], from, lo, hi, false);
        std::vector<Note> b = phrase(rh[static_cast<size_t>(r1)], prog[2], prog[3], from, lo, hi, false);
        // Rewinds to where a began, so that a' sets out from the same degree instead of from the
        // end of b.
        from = start;
        // It uses the same rhythm as a, so both have the same onsets and equal indices refer to
        // the same step. That is what lets the loop below copy the first bar note by note.
        std::vector<Note> a2 = phrase(rh[static_cast<size_t>(r0)], prog[0], prog[1], from, lo, hi, false);
        // a' keeps the opening bar of a and varies the second
        for (size_t i = 0; i < a2.size() && i < a.size(); ++i)
            if (a[i].step < 16) a2[i] = a[i];
        std::vector<Note> c = phrase(rh[static_cast<size_t>(r1)], prog[2], prog[3], from, lo, hi, true);
        std::vector<Note> all;
        int offset = 0;
        for (const auto* part : {&a, &b, &a2, &c}) {
            // Taken by value, so the shift by offset touches the copy and not the phrase.
            for (Note n : *part) {
                n.step += offset;
                all.push_back(n);
            }
            offset += 32;
        }
        return all;
    }

    // Chords rooted 7 or more semitones above the tonic drop one octave further, which keeps the
    // bass in a narrow band. With root 72 in C major, chord 3 gives 77 - 24 = 53, while chord 5
    // gives 81 - 36 = 45.
    void backing(int at, int chord) {
        // bass an octave or two below the melody's tonic
        const int rootPitch = pitchOf(chord) - 24 - (pitchOf(chord) - song_.root >= 7 ? 12 : 0);
        const std::string bp = song_.bassPattern;
        for (int i = 0; i < 16; ++i) {
            const char c = bp[static_cast<size_t>(i)];
            if (c == '.' || c == '-') continue;
            int len = 1;
            while (i + len < 16 && bp[static_cast<size_t>(i + len)] == '-') ++len;
            int p = rootPitch;
            if (c == 'O') p += 12;
            // The octave shift is decided by the chord's root, not by the fifth, so the fifth
            // stays above its root: for chord 5 that is 88 - 36 = 52 over 45.
            if (c == 'F') p = pitchOf(chord + 4) - 24 - (pitchOf(chord) - song_.root >= 7 ? 12 : 0);
            playNote(at + i, len, p, song_.bass, (i % 4 == 0) ? 1.0 : 0.85);
        }
        // chord tones folded into the octave below the melody
        std::array<int, 4> tones{};
        // The window from root - 10 to root + 2 is wider than an octave, so both loops settle. For
        // chord 5 on root 72, the tones 69, 72 and 76 become 69, 72 and 64.
        for (int k = 0; k < 3; ++k) {
            int p = pitchOf(chord + 2 * k) - 12;
            while (p < song_.root - 10) p += 12;
            while (p > song_.root + 2) p -= 12;
            tones[static_cast<size_t>(k)] = p;
        }
        // Must come before the sort, while index 0 still holds the chord's root: 69 + 12 = 81 in
        // that example. Afterwards index 0 is the lowest tone, 64.
        tones[3] = tones[0] + 12;
        // Sorting the first three makes arpeggio digits 0 to 2 climb in pitch whatever the chord's
        // inversion; index 3 is left where it is.
        std::sort(tones.begin(), tones.begin() + 3);
        const std::string cp = song_.chordPattern;
        for (int i = 0; i < 16; ++i) {
            if (cp[static_cast<size_t>(i)] != 'x') continue;
            int len = 1;
            while (i + len < 16 && cp[static_cast<size_t>(i + len)] == '-') ++len;
            // A pattern whose sole chord falls on the first step sounds for the whole bar,
            // whatever its other characters say.
            if (i == 0 && cp.find('x', 1) == std::string::npos) len = 16;
            for (int k = 0; k < 3; ++k)
                playNote(at + i, len, tones[static_cast<size_t>(k)], song_.chords, 1.0);
        }
        const std::string ap = song_.arpPattern;
        for (int i = 0; i < 16; ++i) {
            const char c = ap[static_cast<size_t>(i)];
            if (c < '0' || c > '3') continue;
            // Plays an octave above the chord voices, with the notes on the beat accented.
            playNote(at + i, 1, tones[static_cast<size_t>(c - '0')] + 12, song_.arp,
                     (i % 4 == 0) ? 1.0 : 0.75);
        }
    }

    void drums(int at, bool lastBar) {
        const Drums& d = song_.drums;
        for (int i = 0; i < 16; ++i) {
            const long pos = start(at + i);
            if (d.kick[i] == 'x') kick(pos, d.kickGain);
            const char* sn = lastBar ? d.fill : d.snare;
            // In a fill, hits that also belong to the regular pattern keep full strength and the
            // added ones drop to 0.7. With a fill of "....x...x.x.xxxx" over "....x.......x...",
            // steps 4 and 12 are loud and the rest softer.
            if (sn[i] == 'x' && d.snareGain > 0.0) snare(pos, d.snareGain * (d.snare[i] == 'x' ? 1.0 : 0.7));
            if (d.hat[i] == 'x') hat(pos, d.hatGain * (i % 4 == 0 ? 1.0 : 0.7), 0.018);
            if (d.hat[i] == 'o') hat(pos, d.hatGain * 0.9, 0.09);
        }
    }

    // Rounds from the step number instead of adding up rounded lengths, so fractions do not build
    // up: at 3937.5 samples a step, step 1 starts at 3938 and step 2 at 7875.
    long start(int step) const { return std::lround(step * sps_); }

    void playNote(int step, int lengthSteps, int pitch, const Instrument& ins, double velocity) {
        if (ins.gain <= 0.0) return;
        const long s0 = start(step);
        // The note is held for 92% of its written length, which separates repeated pitches. The
        // envelope's own total then sets how long the loop below runs.
        const int len = static_cast<int>(std::lround(lengthSteps * sps_ * 0.92));
        const int total = ins.env.totalSamples(len);
        Oscillator a, b;
        b.reset(0.37);
        OnePole f1, f2;
        const double hz = midiToHz(pitch);
        // Converts cents to a frequency ratio; 9 cents is 2^(9/1200), about 1.0052, which makes
        // the two oscillators beat slowly.
        const double detune = std::pow(2.0, ins.detune / 1200.0);
        double f = hz, cut = ins.cutoff;
        constexpr int kControlRate = 16;  // vibrato and filter sweep are updated every 16 samples
        for (int i = 0; i < total; ++i) {
            if (i % kControlRate == 0) {
                const double t = static_cast<double>(i) / kSampleRate;
                f = hz;
                // Starts 0.18 s into the note and swells to full depth over the next 0.2 s, so
                // short notes stay steady. Dividing by 12 turns semitones into octaves for exp2.
                if (ins.vibrato > 0.0 && t > 0.18)
                    f *= std::exp2(ins.vibrato * std::fmin(1.0, (t - 0.18) / 0.2) *
                                   std::sin(kTwoPi * 5.2 * t) / 12.0);
                // The first pass sets the filters for any instrument that has a cutoff; later
                // updates matter just to plucked ones. A cutoff of 600 with a pluck of 1.5 opens
                // at 1500 Hz and falls back toward 600.
                if (ins.cutoff > 0.0 && (i == 0 || ins.pluck > 0.0)) {
                    cut = ins.cutoff * (1.0 + ins.pluck * std::exp(-t / 0.06));
                    f1.set(cut);
                    f2.set(cut);
                }
            }
            double v = a.step(ins.wave, f, ins.duty);
            if (ins.detune > 0.0) v = 0.6 * (v + b.step(ins.wave, f * detune, ins.duty));
            // Two one-pole filters in series cut the highs more steeply than a single one.
            if (ins.cutoff > 0.0) v = f2.step(f1.step(v));
            out_.add(s0 + i, ins.gain * velocity * ins.env.at(i, len) * v);
        }
    }

    void kick(long pos, double gain) {
        double phase = 0.0;
        const int n = secondsToSamples(0.7);
        for (int i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            const double f = 46.0 + 120.0 * std::exp(-t / 0.028);
            // The pitch slides from 166 Hz toward 46 Hz, so phase is accumulated sample by sample.
            // Computing sin(2 pi f t) with a changing f would give the wrong pitch.
            phase += f / kSampleRate;
            const double env = std::exp(-t / 0.13) * std::fmin(1.0, t / 0.001);
            out_.add(pos + i, gain * env * std::sin(kTwoPi * phase));
        }
    }

    void snare(long pos, double gain) {
        Svf bp;
        bp.set(2200.0, 0.8);
        // By half a second the noise has decayed to about 0.1% of its level, so stopping there
        // makes no audible click.
        const int n = secondsToSamples(0.5);
        for (int i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            const double noise = bp.step(rng_.noise()).band;
            const double tone = std::sin(kTwoPi * 185.0 * t) * std::exp(-t / 0.04);
            out_.add(pos + i,
                     gain * (1.3 * noise * std::exp(-t / 0.075) + 0.5 * tone) * std::fmin(1.0, t / 0.001));
        }
    }

    void hat(long pos, double gain, double decay) {
        Svf hp;
        hp.set(7000.0, 0.9);
        // Six decay times bring the level down to e^-6, about 0.25%. That is 0.108 s for a closed
        // hat and 0.54 s for an open one.
        const int n = secondsToSamples(decay * 6.0);
        for (int i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            const double v = hp.step(rng_.noise()).high;
            out_.add(pos + i, gain * v * std::exp(-t / decay));
        }
    }

    const Song& song_;
    Buffer& out_;
    double sps_;  // samples per 16th step
    Rng rng_;
};

}  // namespace

std::vector<float> renderMusic(int pack) {
    const Song song = songFor(pack);
    // Exactly one loop long; whatever is added past the end comes round to the start, so no fade
    // is applied at the edges.
    Buffer buf(Composer::totalSamples(song), /*wrap=*/true);
    Composer composer(song, buf);
    composer.compose();
    // every loop ends at one loudness; a gentle saturation first rounds off the rare peak (memoryless, so
    // the seam stays intact)
    std::vector<double>& x = buf.data();
    double peak = 0.0;
    for (double v : x) peak = std::max(peak, std::fabs(v));
    // Silence has to leave here, because the peak is a divisor below.
    if (peak <= 0.0) return {};
    const double drive = 1.6;
    double sumSq = 0.0, newPeak = 0.0;
    for (double& v : x) {
        // The loudest sample maps to 1 and quieter ones are lifted relative to it: half the peak
        // becomes tanh(0.8) / tanh(1.6), about 0.72.
        v = std::tanh(drive * v / peak) / std::tanh(drive);
        sumSq += v * v;
        newPeak = std::max(newPeak, std::fabs(v));
    }
    const double rms = std::sqrt(sumSq / static_cast<double>(x.size()));
    // The loudness target applies unless it would push the peak over its ceiling. An rms of 0.25
    // with peak 1 gives min(0.64, 0.85) = 0.64, while an rms of 0.15 would need 1.07 and is held
    // to 0.85.
    const double gain = std::min(kMusicRms / rms, kMusicPeak / newPeak);
    // finish() scales to a given peak and takes no gain, so the gain is handed over as the peak it
    // should produce. The buffer's samples are moved out, so buf must not be used after this.
    return finish(std::move(x), newPeak * gain);
}

}  // namespace cw::synth
