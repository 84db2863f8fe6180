/*
 * Reads WAV files through SDL, with one loader behind both the format query and the decoding. SDL
 * reads the whole file either way; the loader converts to signed 16-bit samples only when given a
 * vector to fill, and passes the size of the unconverted data back in the audio spec.
 */
#include "platform/SoundFile.h"

#include <SDL.h>

#include <cstring>

namespace cw::sound {
namespace {

/// Reads a WAV file as signed 16-bit samples in its own channel count and rate.
bool load(const std::string& path, SDL_AudioSpec& audio, std::vector<std::int16_t>* samples, std::string& why) {
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &audio, &data, &bytes)) {
        why = SDL_GetError();
        return false;
    }
    bool ok = true;
    if (samples) {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, audio.format, audio.channels, audio.freq, AUDIO_S16SYS, audio.channels, audio.freq) < 0) {
            why = SDL_GetError();
            ok = false;
        } else {
            // SDL converts in place, so the buffer needs room for the largest intermediate stage:
            // 8-bit data growing to 16-bit needs at least twice its size.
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
    // readFormat derives the frame count from this size, in the file's own sample format.
    audio.size = bytes;
    SDL_FreeWAV(data);
    return ok;
}

}  // namespace

bool readFormat(const std::string& path, Format& out, std::string& why) {
    SDL_AudioSpec audio{};
    if (!load(path, audio, nullptr, why)) return false;
    // Stereo 16-bit sound has 4 bytes a frame, so 400 bytes of data make 100 frames.
    const int frameBytes = (SDL_AUDIO_BITSIZE(audio.format) / 8) * (audio.channels > 0 ? audio.channels : 1);
    out.frames = static_cast<long>(audio.size / static_cast<Uint32>(frameBytes));
    out.channels = audio.channels;
    out.sampleRate = audio.freq;
    return true;
}

bool decode(const std::string& path, int channels, std::vector<std::int16_t>& samples) {
    SDL_AudioSpec audio{};
    std::string why;
    if (!load(path, audio, &samples, why) || audio.channels != channels) {
        samples.clear();
        return false;
    }
    return true;
}

}  // namespace cw::sound
