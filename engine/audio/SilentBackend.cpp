// The back end of headless runs and machines without sound: each voice is a clock over its clip.
#include <cmath>
#include <unordered_map>

#include "audio/AudioBackend.h"
#include "audio/AudioClip.h"

namespace cw::audio {

namespace {

// Voices move only in advance(), so playback follows the time passed in rather than a real clock.
// The clip's length is copied at start, and the clip itself is not needed afterwards.
class SilentBackend final : public Backend {
  public:
    const char* name() const override { return "silent"; }
    bool silent() const override { return true; }

    int start(const AudioClip& clip, const VoiceParams& params) override {
        int id = nextId_++;
        voices_[id] = Voice{clip.length(), 0.0, params, VoiceState::Playing};
        return id;
    }
    void update(int voice, const VoiceParams& params) override {
        if (auto* v = find(voice)) v->params = params;
    }
    void setPaused(int voice, bool paused) override {
        auto* v = find(voice);
        // A finished voice cannot be revived by unpausing; it stays Stopped until release()
        // removes it.
        if (!v || v->state == VoiceState::Stopped) return;
        v->state = paused ? VoiceState::Paused : VoiceState::Playing;
    }
    void release(int voice) override { voices_.erase(voice); }
    VoiceState state(int voice) const override {
        auto it = voices_.find(voice);
        return it == voices_.end() ? VoiceState::Stopped : it->second.state;
    }
    double time(int voice) const override {
        auto it = voices_.find(voice);
        return it == voices_.end() ? 0.0 : it->second.time;
    }

    void advance(double seconds) override {
        for (auto& [id, v] : voices_) {
            if (v.state != VoiceState::Playing) continue;
            // Time counts seconds of the clip, so pitch 2 moves it 0.2 for a step of 0.1. A
            // negative pitch holds it still.
            v.time += seconds * std::max(0.0f, v.params.pitch);
            if (v.time < v.length) continue;
            if (v.params.loop && v.length > 0) {
                // Keeps the overshoot: with length 2, a step from 1.9 to 2.2 continues at 0.2. The
                // remainder also covers a step longer than several loops.
                v.time = std::fmod(v.time, v.length);
            } else if (!v.params.loop) {
                v.time = 0;
                v.state = VoiceState::Stopped;
            } else {
                // A looping clip of length 0 stays Playing at 0; fmod by zero would give NaN.
                v.time = 0;
            }
        }
    }

  private:
    struct Voice {
        double length;
        double time;
        VoiceParams params;
        VoiceState state;
    };
    Voice* find(int id) {
        auto it = voices_.find(id);
        return it == voices_.end() ? nullptr : &it->second;
    }
    std::unordered_map<int, Voice> voices_;
    int nextId_ = 1;
};

}  // namespace

std::unique_ptr<Backend> makeSilentBackend() {
    return std::make_unique<SilentBackend>();
}

}  // namespace cw::audio
