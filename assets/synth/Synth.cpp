/*
 * Turns clip names into sample buffers and those into mono 16-bit WAV files. writeAll takes the
 * names from clipNames, has renderClip pick the music or effect renderer for each, and passes the
 * samples to writeWav. An empty sample buffer is the signal for an unknown or failed clip all
 * along this path. The firework renderer also calls fadeEdges and then finish here, which converts
 * its double buffer to floats at a chosen peak.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "Dsp.h"

namespace cw::synth {

namespace {

// renderClip accepts only effect names listed here, and writeAll fails if one of them renders to
// nothing, so an entry needs a renderer that knows it.
const char* const kEffects[] = {"SoundMoveBox", "SoundLevelCompleted", "SoundEnterLevel", "Click",
                                "SoundStep",    "FireworkShoot",       "FireworkExplosion",
                                "FireworkCrackle1", "FireworkCrackle2", "FireworkCrackle3", "SoundLineJoin",
                                "SoundLineSolved"};
// Must stay at 9 or below, because renderClip reads the pack number from a single digit.
constexpr int kPacks = 5;

void putLe(std::vector<unsigned char>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

// The mean is removed before the peak is measured, since the shift changes the largest magnitude.
std::vector<float> finish(std::vector<double> x, double peak) {
    if (x.empty()) return {};
    double mean = 0.0;
    for (double v : x) mean += v;
    mean /= static_cast<double>(x.size());
    double maxAbs = 0.0;
    for (double& v : x) {
        v -= mean;
        maxAbs = std::max(maxAbs, std::fabs(v));
    }
    // A silent buffer gets gain 0 instead of a division by zero.
    const double gain = maxAbs > 0.0 ? peak / maxAbs : 0.0;
    std::vector<float> out(x.size());
    std::transform(x.begin(), x.end(), out.begin(),
                   [gain](double v) { return static_cast<float>(v * gain); });
    return out;
}

// Quarter-sine ramps bring the first and last sample to zero. Lengths are capped at the buffer,
// and a zero length skips its loop, so nothing divides by zero.
void fadeEdges(std::vector<double>& x, double in, double out) {
    const int n = static_cast<int>(x.size());
    const int a = std::min(n, secondsToSamples(in));
    const int b = std::min(n, secondsToSamples(out));
    for (int i = 0; i < a; ++i) x[i] *= std::sin(0.5 * kPi * i / a);
    for (int i = 0; i < b; ++i) x[n - 1 - i] *= std::sin(0.5 * kPi * i / b);
}

std::vector<std::string> clipNames() {
    std::vector<std::string> names(std::begin(kEffects), std::end(kEffects));
    for (int p = 1; p <= kPacks; ++p) names.push_back("Music" + std::to_string(p));
    return names;
}

Clip renderClip(const std::string& name) {
    Clip clip;
    clip.name = name;
    if (name.rfind("Music", 0) == 0 && name.size() == 6 && name[5] >= '1' && name[5] <= '0' + kPacks) {
        clip.samples = renderMusic(name[5] - '0');
        clip.loops = true;
    } else if (std::find(std::begin(kEffects), std::end(kEffects), name) != std::end(kEffects)) {
        clip.samples = renderEffect(name);
    }
    return clip;
}

bool writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    auto tag = [&out](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own 8 bytes of tag and size: 44 - 8 = 36.
    putLe(out, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    putLe(out, 16, 4);  // fmt chunk size
    putLe(out, 1, 2);   // PCM
    putLe(out, 1, 2);   // mono
    putLe(out, static_cast<uint32_t>(sampleRate), 4);
    putLe(out, static_cast<uint32_t>(sampleRate * 2), 4);  // byte rate
    putLe(out, 2, 2);                                      // block align
    putLe(out, 16, 2);                                     // bits per sample
    tag("data");
    putLe(out, dataBytes, 4);
    for (float s : samples) {
        const double c = std::clamp(static_cast<double>(s), -1.0, 1.0);
        // The unsigned cast keeps the two's complement bits: -1.0 becomes -32767, or 0x8001,
        // stored as 01 80.
        putLe(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0))), 2);
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose comes first so the file is closed even after a short write, and its result catches a
    // failed final flush.
    return (std::fclose(f) == 0) && ok;
}

int writeAll(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return -1;
    int written = 0;
    for (const std::string& name : clipNames()) {
        const Clip clip = renderClip(name);
        // The first failure ends the run, leaving files already written in place.
        if (clip.samples.empty() || !writeWav(dir + "/" + name + ".wav", clip.samples)) return -1;
        ++written;
    }
    return written;
}

}  // namespace cw::synth
