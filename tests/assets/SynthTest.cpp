// Levels, lengths, loop seams and file format of the synthesised sounds.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numeric>

#include "Synth.h"

namespace {

using cw::synth::Clip;
using cw::synth::kSampleRate;

// Inclusive bounds for one clip: its length in seconds, and its RMS level on the scale where a
// full-range sample is 1.0.
struct Expect {
    double minSeconds, maxSeconds;
    double minRms, maxRms;
};

// Lengths and loudness a player would expect of each sound.
const std::map<std::string, Expect> kExpect = {
    {"SoundMoveBox", {0.15, 0.30, 0.05, 0.35}},    {"SoundLevelCompleted", {1.2, 2.0, 0.05, 0.35}},
    {"SoundEnterLevel", {0.35, 0.70, 0.04, 0.35}}, {"Click", {0.02, 0.12, 0.03, 0.35}},
    {"SoundStep", {0.04, 0.20, 0.02, 0.25}},       {"FireworkShoot", {0.4, 1.0, 0.04, 0.3}},
    {"FireworkExplosion", {0.8, 2.0, 0.05, 0.35}}, {"FireworkCrackle1", {0.3, 0.8, 0.02, 0.3}},
    {"FireworkCrackle2", {0.3, 0.8, 0.02, 0.3}},   {"FireworkCrackle3", {0.3, 0.8, 0.02, 0.3}},
    {"SoundLineJoin", {0.1, 0.4, 0.02, 0.3}},      {"SoundLineSolved", {0.6, 1.4, 0.03, 0.35}},
    {"Music1", {60.0, 120.0, 0.08, 0.30}},
    {"Music2", {60.0, 120.0, 0.08, 0.30}},         {"Music3", {60.0, 120.0, 0.08, 0.30}},
    {"Music4", {60.0, 120.0, 0.08, 0.30}},         {"Music5", {60.0, 120.0, 0.08, 0.30}},
};

double rms(const std::vector<float>& x, size_t from, size_t to) {
    double s = 0.0;
    for (size_t i = from; i < to; ++i) s += static_cast<double>(x[i]) * x[i];
    return to > from ? std::sqrt(s / static_cast<double>(to - from)) : 0.0;
}

// Clips are rendered on first use and shared by the tests of one process.
class SynthTest : public ::testing::Test {
  protected:
    // Returning a reference is sound because inserting into a std::map never moves its existing
    // entries, so a clip stays valid while others are rendered.
    static const Clip& clip(const std::string& name) {
        static std::map<std::string, Clip> cache;
        auto it = cache.find(name);
        if (it == cache.end()) it = cache.emplace(name, cw::synth::renderClip(name)).first;
        return it->second;
    }
};

TEST_F(SynthTest, ProducesEveryClipTheGameLoads) {
    std::vector<std::string> names = cw::synth::clipNames();
    // kExpect iterates in key order, so the names are sorted to match. A missing, additional or
    // repeated clip then makes the lists differ.
    std::sort(names.begin(), names.end());
    std::vector<std::string> wanted;
    for (const auto& [name, e] : kExpect) wanted.push_back(name);
    EXPECT_EQ(names, wanted);
    EXPECT_TRUE(cw::synth::renderClip("NoSuchSound").samples.empty());
}

TEST_F(SynthTest, LevelsAndLengthsAreSensible) {
    for (const auto& [name, e] : kExpect) {
        SCOPED_TRACE(name);
        const std::vector<float>& x = clip(name).samples;
        ASSERT_FALSE(x.empty());
        const double seconds = static_cast<double>(x.size()) / kSampleRate;
        EXPECT_GE(seconds, e.minSeconds);
        EXPECT_LE(seconds, e.maxSeconds);
        float peak = 0.0f;
        // The peak catches single extreme samples that hardly move the RMS level checked below.
        for (float v : x) peak = std::max(peak, std::fabs(v));
        EXPECT_LT(peak, 0.95f) << "clipping risk";
        EXPECT_GT(peak, 0.2f) << "far too quiet";
        // The 0.0 start value makes accumulate add in double. An integer 0 would truncate the sum
        // at every step.
        const double mean = std::accumulate(x.begin(), x.end(), 0.0) / static_cast<double>(x.size());
        EXPECT_LT(std::fabs(mean), 0.002) << "DC offset";
        const double level = rms(x, 0, x.size());
        EXPECT_GE(level, e.minRms);
        EXPECT_LE(level, e.maxRms);
    }
}

TEST_F(SynthTest, OneShotsStartAndEndInSilence) {
    for (const auto& [name, e] : kExpect) {
        const Clip& c = clip(name);
        // Looping clips run on from their end to their start, so they need no silence there; the
        // seam test covers them.
        if (c.loops) continue;
        SCOPED_TRACE(name);
        const std::vector<float>& x = c.samples;
        EXPECT_LT(std::fabs(x.front()), 0.02f) << "click at the start";
        float tail = 0.0f;
        // The index is unsigned, so a clip needs at least 32 samples here. The shortest length
        // allowed above, 0.02 seconds, gives that at any rate from 1600 Hz up.
        for (size_t i = x.size() - 32; i < x.size(); ++i) tail = std::max(tail, std::fabs(x[i]));
        EXPECT_LT(tail, 0.01f) << "cut off at the end";
    }
}

TEST_F(SynthTest, MusicLoopsJoinWithoutASeamAndNeverDropOut) {
    for (int pack = 1; pack <= 5; ++pack) {
        const std::string name = "Music" + std::to_string(pack);
        SCOPED_TRACE(name);
        const Clip& c = clip(name);
        ASSERT_TRUE(c.loops);
        const std::vector<float>& x = c.samples;
        const size_t n = x.size();
        // the step from the last sample back to the first must look like any step inside the loop
        std::vector<float> steps(n - 1);
        for (size_t i = 0; i + 1 < n; ++i) steps[i] = std::fabs(x[i + 1] - x[i]);
        // Puts the 99.9th percentile step at its sorted place without sorting the rest: of
        // 1,000,000 steps, the one at index 999,000. Unlike the maximum, it isn't set by one sharp
        // attack in the music. The read below must use the same index.
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 999 / 1000),
                         steps.end());
        const float p999 = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::fabs(x[0] - x[n - 1]), p999);
        // the sound around the seam is as loud as the music elsewhere (no fade, no gap)
        const size_t w = kSampleRate / 10;
        // The scale for the checks below: with 0.2 overall, the tenth of a second on each side of
        // the seam must exceed 0.03 and each full second 0.05.
        const double whole = rms(x, 0, n);
        EXPECT_GT(rms(x, n - w, n), 0.15 * whole);
        EXPECT_GT(rms(x, 0, w), 0.15 * whole);
        // no second of the loop is near silent
        for (size_t at = 0; at + kSampleRate <= n; at += kSampleRate)
            EXPECT_GT(rms(x, at, at + kSampleRate), 0.25 * whole) << "quiet at " << at / kSampleRate << " s";
    }
}

TEST_F(SynthTest, LoopsDifferFromPackToPack) {
    // each pack has its own tempo and so its own loop length
    std::vector<size_t> lengths;
    for (int pack = 1; pack <= 5; ++pack)
        lengths.push_back(clip("Music" + std::to_string(pack)).samples.size());
    // Sorting puts equal lengths next to each other, so adjacent_find reaches the end only if all
    // five differ.
    std::sort(lengths.begin(), lengths.end());
    EXPECT_EQ(std::adjacent_find(lengths.begin(), lengths.end()), lengths.end());
}

TEST_F(SynthTest, RenderingIsDeterministic) {
    // Compares a fresh render with the cached one, sample for sample and without tolerance, so
    // state carried over from one render to the next would show.
    for (const char* name : {"SoundMoveBox", "SoundLevelCompleted", "Music5"})
        EXPECT_EQ(cw::synth::renderClip(name).samples, clip(name).samples) << name;
}

TEST_F(SynthTest, WrittenFilesDecodeAsMono16BitWav) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("cw_synth_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // Clears what an earlier run with the same seed may have left, so that only files written now
    // are read back.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(cw::synth::writeAll(dir.string()), static_cast<int>(kExpect.size()));
    for (const auto& [name, e] : kExpect) {
        SCOPED_TRACE(name);
        // libsndfile wants the format field zero when it opens a file for reading, hence the empty
        // initialiser.
        SF_INFO info{};
        SNDFILE* f = sf_open((dir / (name + ".wav")).c_str(), SFM_READ, &info);
        ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
        EXPECT_EQ(info.samplerate, kSampleRate);
        EXPECT_EQ(info.channels, 1);
        EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        const std::vector<float>& want = clip(name).samples;
        // An ASSERT, since the read below fills a buffer sized from `want` with info.frames
        // frames.
        ASSERT_EQ(info.frames, static_cast<sf_count_t>(want.size()));
        std::vector<float> got(want.size());
        EXPECT_EQ(sf_readf_float(f, got.data(), info.frames), info.frames);
        sf_close(f);
        float worst = 0.0f;
        for (size_t i = 0; i < want.size(); ++i) worst = std::max(worst, std::fabs(got[i] - want[i]));
        // One 16-bit step is about 1/32767. The tolerance of 1.5 steps covers half a step of
        // rounding, plus up to one more if writing and reading scale by 32767 and 32768.
        EXPECT_LT(worst, 1.5f / 32767.0f);
    }
    std::filesystem::remove_all(dir);
    // /proc accepts no new directories, even from root, so the failure doesn't depend on who runs
    // the test.
    EXPECT_EQ(cw::synth::writeAll("/proc/cw_no_such_dir/sounds"), -1);
}

}  // namespace
