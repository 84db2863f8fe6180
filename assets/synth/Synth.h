// Build-time sound synthesis: every sound effect and music loop of the game is computed here, so the
// repository carries no recorded audio. Output is deterministic (fixed seeds, no clocks).
#pragma once

#include <string>
#include <vector>

namespace cw::synth {

inline constexpr int kSampleRate = 22050;

struct Clip {
    std::string name;            // resource name without extension, e.g. "SoundMoveBox", "Music3"
    std::vector<float> samples;  // mono, full scale = 1.0
    bool loops = false;          // music: the last sample joins the first seamlessly
};

// Names of every clip, sound effects first, then "Music1" .. "Music5".
std::vector<std::string> clipNames();

// Renders one clip by name; an unknown name yields an empty clip.
Clip renderClip(const std::string& name);

// Writes mono 16-bit PCM WAV; false when the file cannot be written.
bool writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate = kSampleRate);

// Renders every clip into dir/<name>.wav (creating dir); returns the number of files written, or -1 on
// failure.
int writeAll(const std::string& dir);

}  // namespace cw::synth
