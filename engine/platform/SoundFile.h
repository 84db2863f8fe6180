#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Reading sound files into 16-bit samples: libsndfile on the desktop, SDL's own WAV reader in a
// browser (the game's sounds are WAV files).
namespace cw::sound {

struct Format {
    long frames = 0;
    int channels = 0;
    int sampleRate = 0;
};

/// The file's length and layout without decoding it; false (with the reason) when it cannot be read.
bool readFormat(const std::string& path, Format& out, std::string& why);
/// Decodes the whole file as interleaved samples; false when it cannot be read or its channel count
/// is not `channels`.
bool decode(const std::string& path, int channels, std::vector<std::int16_t>& samples);

}  // namespace cw::sound
