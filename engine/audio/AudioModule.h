#pragma once
#include <string>
#include <vector>

#include "Engine.h"
#include "audio/AudioBackend.h"

namespace cw {

class AudioSource;

/// One clip started on a source, for tests and diagnostics.
struct AudioPlayEvent {
    std::string clip;
    std::string object;  // the source's object name
    double time = 0;     // game time
    float volume = 1;    // the source's volume times the one-shot scale
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    Vec3 position{0, 0, 0};
};

/// Owns the output: OpenAL Soft, or the silent back end when headless or when no device opens. Each frame
/// it moves voices on (silent clock), frees finished ones, then places the listener and the sources.
class AudioModule final : public EngineModule {
  public:
    /// The running engine's module, or null.
    static AudioModule* current();

    const char* moduleName() const override { return "Audio"; }
    bool silent() const { return backend_->silent(); }
    const char* backendName() const { return backend_->name(); }

    /// Every start since the engine began (or the last clear), oldest first; capped to the latest 4096.
    const std::vector<AudioPlayEvent>& playLog() const { return log_; }
    void clearPlayLog() { log_.clear(); }
    /// Voices that are playing or paused, one-shots included.
    int voiceCount() const;

    struct ListenerPose {
        Vec3 position{0, 0, 0};
        Vec3 forward{0, 0, 1};
        Vec3 up{0, 1, 0};
    };
    /// The listener now: AudioListener::main(), else "Main Camera", else the origin.
    static ListenerPose listener();

    void start(Engine& engine) override;
    void stop(Engine& engine) override;
    void pollInput(Engine& engine) override;
    void uiEvents(Engine& engine) override;

    audio::Backend& backend() { return *backend_; }

  private:
    friend class AudioSource;
    void play(AudioSource& source);
    void playOneShot(AudioSource& source, const AudioClip& clip, float scale);
    void stopSource(AudioSource& source);
    void pauseSource(AudioSource& source, bool paused);
    void forget(AudioSource& source);
    bool canPlay(const AudioSource& source) const;
    static audio::VoiceParams params(const AudioSource& source, float scale, bool oneShot);
    static audio::VoiceParams params(const AudioSource& source, float scale, bool oneShot,
                                     const ListenerPose& ear);
    void record(AudioSource& source, const AudioClip& clip, float scale, bool oneShot);
    void list(AudioSource& source);
    void reap(AudioSource& source);

    std::unique_ptr<audio::Backend> backend_;
    std::vector<AudioSource*> active_;
    std::vector<AudioPlayEvent> log_;
};

}  // namespace cw
