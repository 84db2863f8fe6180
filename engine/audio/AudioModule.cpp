/*
 * Connects audio sources to back end voices and keeps them in step with the game. Starting a sound
 * stores the voice id in the source and lists the source in active_; pollInput() then frees
 * stopped voices and unlists sources with none left, while uiEvents() sends fresh gain and
 * position for the rest. active_ holds plain pointers, so a source must go through forget() before
 * it is destroyed. A voice id of 0 means no voice throughout.
 */
#include "audio/AudioModule.h"

#include <algorithm>

#include "Log.h"
#include "audio/AudioClip.h"
#include "audio/AudioListener.h"
#include "audio/AudioSource.h"

namespace cw {

namespace {

AudioModule* g_module = nullptr;
constexpr std::size_t kLogCap = 4096;

// With a range of 1 to 11, a distance of 6 gives 1 - 5 / 10 = 0.5. The two early returns leave the
// division only distances strictly between the limits, so the divisor is above 0 there.
float linearRolloff(float distance, float minDistance, float maxDistance) {
    if (distance <= minDistance) return 1.0f;
    if (distance >= maxDistance) return 0.0f;
    return 1.0f - (distance - minDistance) / (maxDistance - minDistance);
}

}  // namespace

namespace audio {
Backend* currentBackend() {
    return g_module ? &g_module->backend() : nullptr;
}
}  // namespace audio

AudioModule* AudioModule::current() {
    return g_module;
}

void AudioModule::start(Engine& engine) {
    AudioClip::clearCache();
    if (!engine.config().headless) {
        backend_ = audio::makeOpenALBackend();
        if (!backend_) log::warning("Audio: no sound device opens; sounds play silently");
    }
    if (!backend_) backend_ = audio::makeSilentBackend();
    g_module = this;
}

void AudioModule::stop(Engine&) {
    // Sources can outlive the module, so their ids are zeroed and their listed flags cleared;
    // otherwise they would keep ids of a destroyed back end, and list() would skip them under a
    // later module.
    for (auto* s : active_) {
        if (s->state_.voice) backend_->release(s->state_.voice);
        for (auto& o : s->state_.oneShots) backend_->release(o.voice);
        s->state_.voice = 0;
        s->state_.oneShots.clear();
        s->state_.listed = false;
    }
    active_.clear();
    // Clips release their buffers while the back end still exists.
    AudioClip::clearCache();
    // Clip destructors find the back end through this pointer, so it is cleared after the cache
    // and before the back end goes.
    g_module = nullptr;
    backend_.reset();
}

void AudioModule::pollInput(Engine& engine) {
    // The clock moves before the check for stopped voices, so one that ends within this step is
    // freed in the same call.
    backend_->advance(engine.deltaTime());
    for (auto* s : active_) reap(*s);
    std::erase_if(active_, [](AudioSource* s) {
        if (s->state_.voice || !s->state_.oneShots.empty()) return false;
        s->state_.listed = false;
        return true;
    });
}

void AudioModule::uiEvents(Engine&) {
    if (silent()) return;  // nothing to place
    // Taken once, so all voices in this pass are measured from the same point.
    auto pose = listener();
    backend_->setListener(pose.position, pose.forward, pose.up);
    for (auto* s : active_) {
        if (s->state_.voice) backend_->update(s->state_.voice, params(*s, 1.0f, false, pose));
        // The scale was stored at the start, so a later change of the source's volume still
        // reaches a running one-shot in proportion.
        for (auto& o : s->state_.oneShots) backend_->update(o.voice, params(*s, o.scale, true, pose));
    }
}

int AudioModule::voiceCount() const {
    int n = 0;
    for (auto* s : active_) n += (s->state_.voice ? 1 : 0) + static_cast<int>(s->state_.oneShots.size());
    return n;
}

AudioModule::ListenerPose AudioModule::listener() {
    ListenerPose pose;
    SceneObject* o = nullptr;
    if (auto* l = AudioListener::main())
        o = l->gameObject();
    else if (Engine::currentOrNull())
        o = cw::find("Main Camera");
    if (!o) return pose;
    Quat r = o->rotation();
    pose.position = o->position();
    pose.forward = r * Vec3(0, 0, 1);
    pose.up = r * Vec3(0, 1, 0);
    return pose;
}

audio::VoiceParams AudioModule::params(const AudioSource& s, float scale, bool oneShot) {
    return params(s, scale, oneShot, listener());
}

// Volume 0.8 with scale 0.5 gives 0.4, and a roll-off of 0.5 makes it 0.2. The clamp comes before
// the roll-off, so a volume of 2 counts as 1 and fades like it. Mute only sets the gain to 0, and
// the voice runs on. One-shots ignore the source's loop flag, since a looping one would not end by
// itself and be reaped.
audio::VoiceParams AudioModule::params(const AudioSource& s, float scale, bool oneShot,
                                       const ListenerPose& ear) {
    audio::VoiceParams p;
    p.pitch = s.pitch;
    p.loop = s.loop && !oneShot;
    p.spatial = s.rolloff != AudioRolloff::None;
    float gain = std::clamp(s.volume * scale, 0.0f, 1.0f);
    if (p.spatial && s.gameObject()) {
        p.position = s.object().position();
        float d = glm::length(p.position - ear.position);
        gain *= linearRolloff(d, s.minDistance, s.maxDistance);
    }
    p.gain = s.mute ? 0.0f : gain;
    return p;
}

bool AudioModule::canPlay(const AudioSource& s) const {
    if (s.isActiveAndEnabled()) return true;
    log::warning("Audio: \"" + (s.gameObject() ? s.object().name : std::string("?")) +
                 "\" cannot play while inactive");
    return false;
}

void AudioModule::play(AudioSource& s) {
    // The old voice goes before the checks, so play() on a source that has no clip or is inactive
    // still ends its previous sound. Running one-shots are left alone.
    if (s.state_.voice) backend_->release(s.state_.voice);
    s.state_.voice = 0;
    if (!s.clip || !canPlay(s)) return;
    s.state_.voice = backend_->start(*s.clip, params(s, 1.0f, false));
    if (!s.state_.voice) return;
    s.state_.lastClip = s.clip->name();
    record(s, *s.clip, 1.0f, false);
    list(s);
}

void AudioModule::playOneShot(AudioSource& s, const AudioClip& clip, float scale) {
    if (!canPlay(s)) return;
    int voice = backend_->start(clip, params(s, scale, true));
    if (!voice) return;
    s.state_.oneShots.push_back({voice, scale});
    record(s, clip, scale, true);
    list(s);
}

// Leaves the source in active_; the next pollInput() finds it without voices and drops it.
void AudioModule::stopSource(AudioSource& s) {
    if (s.state_.voice) backend_->release(s.state_.voice);
    for (auto& o : s.state_.oneShots) backend_->release(o.voice);
    s.state_.voice = 0;
    s.state_.oneShots.clear();
}

void AudioModule::pauseSource(AudioSource& s, bool paused) {
    if (s.state_.voice) backend_->setPaused(s.state_.voice, paused);
    for (auto& o : s.state_.oneShots) backend_->setPaused(o.voice, paused);
}

void AudioModule::forget(AudioSource& s) {
    stopSource(s);
    // Removed at once, because by the next pollInput() the source may no longer exist.
    std::erase(active_, &s);
}

void AudioModule::record(AudioSource& s, const AudioClip& clip, float scale, bool oneShot) {
    ++s.state_.plays;
    // Dropping half at a time keeps the costly shift rare: at 4096 entries the oldest 2048 go, and
    // the new one makes 2049.
    if (log_.size() >= kLogCap) log_.erase(log_.begin(), log_.begin() + kLogCap / 2);
    AudioPlayEvent e;
    e.clip = clip.name();
    e.object = s.gameObject() ? s.object().name : std::string();
    e.time = Time::time();
    // Logged as requested, without the clamp, roll-off or mute that params() applies to the gain.
    e.volume = s.volume * scale;
    e.pitch = s.pitch;
    e.loop = s.loop && !oneShot;
    e.oneShot = oneShot;
    e.position = s.gameObject() ? s.object().position() : Vec3(0, 0, 0);
    log_.push_back(e);
}

void AudioModule::list(AudioSource& s) {
    // The flag stands in for a search of active_ and keeps a source from being listed twice.
    if (s.state_.listed) return;
    s.state_.listed = true;
    active_.push_back(&s);
}

// Paused voices count as live here, so they keep their ids and can be resumed.
void AudioModule::reap(AudioSource& s) {
    if (s.state_.voice && backend_->state(s.state_.voice) == audio::VoiceState::Stopped) {
        backend_->release(s.state_.voice);
        s.state_.voice = 0;
    }
    std::erase_if(s.state_.oneShots, [&](const AudioSource::OneShot& o) {
        if (backend_->state(o.voice) != audio::VoiceState::Stopped) return false;
        backend_->release(o.voice);
        return true;
    });
}

CW_ENGINE_MODULE(AudioModule, 60);

}  // namespace cw
