/*
 * Reads sound files through libsndfile, which opens a file and fills in its layout before any
 * samples are decoded.
 */
#include "platform/SoundFile.h"

#include <sndfile.h>

namespace cw::sound {

bool readFormat(const std::string& path, Format& out, std::string& why) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        why = sf_strerror(nullptr);
        return false;
    }
    sf_close(file);
    out.frames = static_cast<long>(info.frames);
    out.channels = info.channels;
    out.sampleRate = info.samplerate;
    return true;
}

bool decode(const std::string& path, int channels, std::vector<std::int16_t>& samples) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    bool ok = file && info.channels == channels;
    if (ok) {
        samples.resize(static_cast<std::size_t>(info.frames) * info.channels);
        // Counts are in frames, not samples: 100 stereo frames fill 200 elements.
        sf_count_t got = sf_readf_short(file, samples.data(), info.frames);
        // An empty file is a success with no samples; a shorter read than announced keeps what
        // came.
        ok = got > 0 || info.frames == 0;
        samples.resize(static_cast<std::size_t>(got > 0 ? got : 0) * info.channels);
    }
    if (file) sf_close(file);
    return ok;
}

}  // namespace cw::sound
