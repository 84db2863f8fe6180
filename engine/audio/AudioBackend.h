#pragma once
// Voices behind AudioSource: one playing clip each. The module drives a back end; game code never
// sees it.
#include <cstdint>
#include <memory>

#include "Math.h"

namespace cw {

class AudioClip;

namespace audio {

enum class VoiceState { Stopped, Playing, Paused };

/// What a voice is told each frame. Gain already holds volume, roll-off and mute.
struct VoiceParams {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    /// False: the voice sits on the listener (no panning).
    bool spatial = false;
    Vec3 position{0, 0, 0};
};

class Backend {
  public:
    virtual ~Backend() = default;
    virtual const char* name() const = 0;
    virtual bool silent() const = 0;
    /// Starts the clip from its beginning on a new voice; 0 when it cannot play.
    virtual int start(const AudioClip& clip, const VoiceParams& params) = 0;
    virtual void update(int voice, const VoiceParams& params) = 0;
    virtual void setPaused(int voice, bool paused) = 0;
    /// Stops the voice and frees it; the id is not used again.
    virtual void release(int voice) = 0;
    virtual VoiceState state(int voice) const = 0;
    /// Seconds into the clip.
    virtual double time(int voice) const = 0;
    virtual void setListener(const Vec3& /*position*/, const Vec3& /*forward*/, const Vec3& /*up*/) {}
    /// Moves time on by game seconds (the silent back end's clock).
    virtual void advance(double /*seconds*/) {}
    virtual void clipReleased(std::uint64_t /*clipId*/) {}
};

/// Tracks voices against game time and makes no sound.
std::unique_ptr<Backend> makeSilentBackend();
/// OpenAL Soft on the default device; null when no device opens.
std::unique_ptr<Backend> makeOpenALBackend();

/// The running module's back end, or null (no engine).
Backend* currentBackend();

}  // namespace audio
}  // namespace cw
