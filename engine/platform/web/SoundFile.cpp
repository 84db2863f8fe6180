#include "platform/SoundFile.h"

#include <SDL.h>

#include <cstring>

namespace cw::sound {
namespace {

/// Reads a WAV file as signed 16-bit samples in its own channel count and rate.
bool load(const std::string& path, SDL_AudioSpec& spec, std::vector<std::int16_t>* samples, std::string& why) {
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &bytes)) {
        why = SDL_GetError();
        return false;
    }
    bool ok = true;
    if (samples) {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq) < 0) {
            why = SDL_GetError();
            ok = false;
        } else {
            std::vector<Uint8> buffer(static_cast<std::size_t>(bytes) * (cvt.len_mult > 0 ? cvt.len_mult : 1));
            std::memcpy(buffer.data(), data, bytes);
            cvt.buf = buffer.data();
            cvt.len = static_cast<int>(bytes);
            if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
                why = SDL_GetError();
                ok = false;
            } else {
                const int outBytes = cvt.needed ? cvt.len_cvt : static_cast<int>(bytes);
                samples->resize(static_cast<std::size_t>(outBytes) / 2);
                std::memcpy(samples->data(), buffer.data(), samples->size() * 2);
            }
        }
    }
    spec.size = bytes;
    SDL_FreeWAV(data);
    return ok;
}

}  // namespace

bool readFormat(const std::string& path, Format& out, std::string& why) {
    SDL_AudioSpec spec{};
    if (!load(path, spec, nullptr, why)) return false;
    const int frameBytes = (SDL_AUDIO_BITSIZE(spec.format) / 8) * (spec.channels > 0 ? spec.channels : 1);
    out.frames = static_cast<long>(spec.size / static_cast<Uint32>(frameBytes));
    out.channels = spec.channels;
    out.sampleRate = spec.freq;
    return true;
}

bool decode(const std::string& path, int channels, std::vector<std::int16_t>& samples) {
    SDL_AudioSpec spec{};
    std::string why;
    if (!load(path, spec, &samples, why) || spec.channels != channels) {
        samples.clear();
        return false;
    }
    return true;
}

}  // namespace cw::sound
