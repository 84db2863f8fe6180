/*
 * Passes playback calls on to the running AudioModule, which does the work and keeps the voice ids
 * in this source's state_. Without a module the commands do nothing, and the state queries answer
 * false or 0. Disabling stops every voice, so enabling again starts the clip afresh if playOnAwake
 * is set and does not resume it.
 */
#include "audio/AudioSource.h"

#include <algorithm>

#include "audio/AudioModule.h"

namespace cw {

AudioSource::~AudioSource() {
    if (auto* m = AudioModule::current()) m->forget(*this);
}

void AudioSource::play() {
    if (auto* m = AudioModule::current()) m->play(*this);
}

void AudioSource::stop() {
    if (auto* m = AudioModule::current()) m->stopSource(*this);
}

void AudioSource::pause() {
    if (auto* m = AudioModule::current()) m->pauseSource(*this, true);
}

void AudioSource::unPause() {
    if (auto* m = AudioModule::current()) m->pauseSource(*this, false);
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    if (auto* m = AudioModule::current()) m->playOneShot(*this, *oneShot, volumeScale);
}

// One-shots count here, but isPaused() and time() look at the main voice alone.
bool AudioSource::isPlaying() const {
    auto* m = AudioModule::current();
    if (!m) return false;
    auto& b = m->backend();
    if (state_.voice && b.state(state_.voice) == audio::VoiceState::Playing) return true;
    return std::any_of(state_.oneShots.begin(), state_.oneShots.end(),
                       [&](const OneShot& s) { return b.state(s.voice) == audio::VoiceState::Playing; });
}

bool AudioSource::isPaused() const {
    auto* m = AudioModule::current();
    return m && state_.voice && m->backend().state(state_.voice) == audio::VoiceState::Paused;
}

double AudioSource::time() const {
    auto* m = AudioModule::current();
    return m && state_.voice ? m->backend().time(state_.voice) : 0.0;
}

float AudioSource::effectiveVolume(float volumeScale) const {
    // params() is static, so this works without a module; the one-shot argument affects looping,
    // not gain.
    return AudioModule::params(*this, volumeScale, false).gain;
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    stop();
}

}  // namespace cw
