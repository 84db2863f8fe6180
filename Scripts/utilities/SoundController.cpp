/*
 * Plays effects on a ring of channels and music on two channels that swap roles at each switch.
 * AddChannels fills both pools, so calls made before it find no source and sound nothing. An
 * effect takes the next channel even if that one is still sounding, while PlayMusic flips the
 * music index and either sets the volumes at once or leaves them to a fade task. That task and
 * PlayMusic share the two fading flags, the target volume and the time of the next step.
 */
#include "utilities/SoundController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine.h"
#include "Log.h"

using namespace cw;

Ref<SoundController> SoundController::instance;

// ---- start and end -------------------------------------------------------------------------------

void SoundController::onStart() {
    // A component that fails to claim the instance stops here and makes no channels.
    if (!claimInstance(instance, this)) return;
    dontDestroyOnLoad(gameObject());
    AddChannels();
}

void SoundController::onQuit() {
    // The check keeps a component that never held the claim from clearing the owner's reference.
    if (instance.get() == this) instance = Ref<SoundController>();
}

void SoundController::AddChannels() {
    Scene* scene = object().scene();
    if (!scene) return;
    auto makeSource = [&](const std::string& name) {
        SceneObject* child = scene->createObject(name, gameObject());
        auto* source = child->addComponent<AudioSource>();
        if (_linearRollOff) source->rolloff = AudioRolloff::Linear;
        return source;
    };
    // A count below 1 only skips the effect channels; the two music channels are still made.
    if (_audioChannels < 1)
        log::warning("SoundController: no effect channels (" + std::to_string(_audioChannels) + ")");
    for (int32_t i = 0; i < _audioChannels; ++i)
        channels.push_back(Ref<AudioSource>(makeSource("AudioChannel " + std::to_string(i))));
    for (int i = 0; i < 2; ++i) {
        AudioSource* source = makeSource("MusicChannel " + std::to_string(i));
        source->loop = true;
        // Silent from the start, so that the first fade has a volume to rise from.
        source->volume = 0;
        _musicChannels.push_back(Ref<AudioSource>(source));
    }
}

// ---- effects -------------------------------------------------------------------------------------

AudioSource* SoundController::advanceChannel() {
    // The index moves before it is used: with 3 channels, starting from 0, effects land on 1, 2,
    // 0, 1. An empty pool keeps it at 0.
    const int32_t count = static_cast<int32_t>(channels.size());
    if (channel >= count - 1)
        channel = 0;
    else
        ++channel;
    if (count == 0) return nullptr;  // reported once by AddChannels
    return channels[channel].get();
}

void SoundController::play(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volume,
                           float pitch) {
    source.clip = clip;
    // The factors are multiplied in once, when the sound starts, so a later change to _soundVol or
    // _masterVol does not reach it.
    source.volume = _soundVol * _masterVol * volume;
    source.pitch = pitch;
    source.play();
}

void SoundController::Play(const std::shared_ptr<AudioClip>& clip, float volume, float pitch,
                           const Vec3& position) {
    AudioSource* source = advanceChannel();
    if (!source) return;
    source->object().setPosition(position);
    play(*source, clip, volume, pitch);
}

void SoundController::Play(const std::shared_ptr<AudioClip>& clip, float volume, float pitch) {
    if (AudioSource* source = advanceChannel()) play(*source, clip, volume, pitch);
}

void SoundController::Play(int32_t audioClipIndex, float volume, float pitch) {
    AudioSource* source = advanceChannel();
    if (audioClipIndex < 0) {
        log::warning("SoundController: no clip at index " + std::to_string(audioClipIndex));
        return;
    }
    if (audioClipIndex >= static_cast<int32_t>(_audioClips.size())) return;
    if (source) play(*source, _audioClips[audioClipIndex], volume, pitch);
}

void SoundController::StopAll() {
    for (auto& c : channels)
        if (AudioSource* source = c.get()) source->stop();
}

// ---- music ---------------------------------------------------------------------------------------

AudioSource* SoundController::music(int index) const {
    if (index < 0 || index >= static_cast<int>(_musicChannels.size())) return nullptr;
    return _musicChannels[index].get();
}

void SoundController::PlayMusic(const std::shared_ptr<AudioClip>& clip, float volume, float pitch,
                                bool fade) {
    if (!fade) {
        // The old music goes on playing, silent; no earlier fade goes on moving either channel.
        if (AudioSource* old = music(_musicChannel)) old->volume = 0;
        fadingUp_ = fadingDown_ = false;
    }
    _currentMusicVol = volume;
    // From here on _musicChannel means the incoming channel, and FadeDownMusic finds the outgoing
    // one as the other index.
    _musicChannel = _musicChannel == 0 ? 1 : 0;
    AudioSource* next = music(_musicChannel);
    if (next) next->clip = clip;
    if (fade) {
        _fadeTo = _masterVol * volume * _musicVol;
        fadingUp_ = fadingDown_ = true;
        fadeNext_ = Time::time() + kFadeInterval;
        // A fade task still running picks up the new flags, target and step time by itself, so no
        // second one is started.
        if (!fadeRunning_) startTask(fadeMusic());
    } else if (next) {
        next->volume = _musicVol * _masterVol * volume;
    }
    if (next) {
        next->pitch = pitch;
        next->play();
    }
}

void SoundController::StopMusic(bool fade) {
    // Stopping is a switch to no clip at volume 0: the old channel is faded or silenced as in any
    // switch, and _currentMusicVol becomes 0.
    PlayMusic(nullptr, 0, 1, fade);
}

void SoundController::FadeUpMusic() {
    AudioSource* current = music(_musicChannel);
    // With the default factors and volume 1 the target is 0.5, about 200 steps of 0.0025 or 2 s
    // from silence. The last step may pass the target by less than one step.
    if (current && current->volume < _fadeTo)
        current->volume += kFadeStep;
    else
        fadingUp_ = false;
}

void SoundController::FadeDownMusic() {
    AudioSource* other = music(_musicChannel == 0 ? 1 : 0);
    if (other && other->volume > 0) {
        // Clamped, so the volume never goes below 0. The source is stopped by the step after the
        // one that reaches 0.
        other->volume = std::max(0.0f, other->volume - kFadeStep);
    } else {
        if (other) other->stop();
        fadingDown_ = false;
    }
}

// Runs both fade steps every 0.01 s of game time, the first 0.01 s after the switch. Steps that fall
// due within one frame all run in it, so a fade takes as long at 10 frames per second as at 240.
Task SoundController::fadeMusic() {
    fadeRunning_ = true;
    while (fadingUp_ || fadingDown_) {
        co_await nextFrame();
        // At 10 frames per second a frame covers 0.1 s and runs about ten steps. The small
        // tolerance lets a step count as due when rounding leaves the time a hair short. The flags
        // are tested again because a step can end the fade in mid-frame.
        while ((fadingUp_ || fadingDown_) && Time::time() + 1e-9 >= fadeNext_) {
            if (fadingUp_) FadeUpMusic();
            if (fadingDown_) FadeDownMusic();
            fadeNext_ += kFadeInterval;
        }
    }
    fadeRunning_ = false;
}

void SoundController::UpdateMusicVolume() {
    // Only the music playing now: the other channel is silent or fading out, and would become audible.
    if (AudioSource* current = music(_musicChannel))
        current->volume = _musicVol * _masterVol * _currentMusicVol;
}
