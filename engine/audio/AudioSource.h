#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Object.h"
#include "audio/AudioClip.h"

namespace cw {

/// How a source's loudness falls with its distance from the listener.
enum class AudioRolloff {
    /// Not placed in the world: full volume, no panning.
    None,
    /// Placed at its object: full volume up to minDistance, silent from maxDistance, linear between.
    Linear,
};

/// Plays clips. Settings are read every frame, so a volume changed during playback (a fade) is heard in
/// the same frame. A copy (template instance) keeps the settings but nothing of what plays.
class AudioSource : public ComponentOf<AudioSource> {
  public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<AudioClip> c) : clip(std::move(c)) {}
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;  // 0 to 1
    /// Playback speed and pitch together: 2 plays an octave higher in half the time.
    float pitch = 1.0f;
    bool loop = false;
    /// Keeps playing (and advancing) at volume 0.
    bool mute = false;
    /// Plays `clip` whenever the source becomes active and enabled.
    bool playOnAwake = false;
    AudioRolloff rolloff = AudioRolloff::None;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    /// Plays `clip` from its beginning, cutting off what this source played before (not its one-shots).
    /// No clip, or an inactive source, plays nothing.
    void play();
    /// Stops the clip and every one-shot.
    void stop();
    void pause();
    void unPause();
    /// Plays a clip once over whatever this source plays, at volume x volumeScale; several overlap.
    void playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

    /// The clip or a one-shot is playing (not paused).
    bool isPlaying() const;
    bool isPaused() const;
    /// Seconds into the clip started by play(); 0 when stopped.
    double time() const;
    /// Name of the clip last started by play(); empty before the first.
    const std::string& clipName() const { return state_.lastClip; }
    /// Clips started on this source, one-shots included.
    int playCount() const { return state_.plays; }
    /// One-shots still sounding.
    int oneShotCount() const { return static_cast<int>(state_.oneShots.size()); }
    /// Gain the listener hears now: volume, roll-off and mute.
    float effectiveVolume(float volumeScale = 1.0f) const;

    void onEnable() override;
    void onDisable() override;

  private:
    friend class AudioModule;
    struct OneShot {
        int voice;
        float scale;
    };
    // What plays; a copy starts silent.
    struct State {
        int voice = 0;
        std::vector<OneShot> oneShots;
        std::string lastClip;
        int plays = 0;
        bool listed = false;
        State() = default;
        State(const State&) {}
        State& operator=(const State&) { return *this; }
    };
    State state_;
};

}  // namespace cw
