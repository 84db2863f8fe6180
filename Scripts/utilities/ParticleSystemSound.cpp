/*
 * Turns the births and deaths of a particle effect's particles into sounds, frame by frame.
 * `onLateFrame` puts the dead and the live particles in one list and plays shoot and explosion
 * clips at once, while `Crackle` tasks play theirs after a wait. All of them go through
 * `playRandom`, which fetches the controller anew for each sound because a crackle may start many
 * frames after its explosion.
 */
#include "utilities/ParticleSystemSound.h"

#include "Engine.h"
#include "Log.h"
#include "Random.h"
#include "frontend/Settings.h"
#include "render/ParticleSystem.h"
#include "utilities/SoundController.h"

using namespace cw;

void ParticleSystemSound::playRandom(const std::vector<std::shared_ptr<AudioClip>>& clips, float volumeMin,
                                     float volumeMax, float pitchMin, float pitchMax, const Vec3& pos) {
    SoundController* controller = SoundController::instance.get();
    if (!controller) {
        // Warned once per component; later sounds are dropped silently.
        if (!noControllerLogged_) log::warning("ParticleSystemSound: no sound controller in the scene");
        noControllerLogged_ = true;
        return;
    }
    if (clips.empty()) return;
    const auto& clip = clips[Random::range(0, static_cast<int>(clips.size()))];
    const float volume = Random::range(volumeMin, volumeMax);
    const float pitch = Random::range(pitchMin, pitchMax);
    controller->Play(clip, volume, pitch, pos);
}

void ParticleSystemSound::onLateFrame() {
    if (!Settings::control || !Settings::control->IsSoundEnable) return;
    const ParticleSystem* effect = object().getComponent<ParticleSystem>();
    if (!effect) {
        if (!noEffectLogged_) log::warning("ParticleSystemSound: no particle effect on " + object().name);
        noEffectLogged_ = true;
        return;
    }
    // The frame's particles: those that ended in it (where they ended), then the live ones.
    std::vector<Particle> frameParticles = effect->deaths();
    // Indexes below `died` are the ended particles; the live ones appended after them must not
    // explode.
    const std::size_t died = frameParticles.size();
    frameParticles.insert(frameParticles.end(), effect->particles().begin(), effect->particles().end());
    for (std::size_t i = 0; i < frameParticles.size(); ++i) {
        const Particle& p = frameParticles[i];
        if (!_explosionSound.empty() && i < died) {
            playRandom(_explosionSound, _explosionVolumeMin, _explosionVolumeMax, _explosionPitchMin,
                       _explosionPitchMax, p.position);
            // Crackles need explosion clips too, being nested here. With the defaults they start
            // 0.25, 0.35 and 0.45 s after the death.
            if (!_crackleSound.empty())
                for (int32_t j = 0; j < _crackleMultiplier; ++j)
                    startTask(Crackle(p.position, _crackleDelay + 0.1f * static_cast<float>(j)));
        }
        if (!_shootSound.empty() && effect->bornThisFrame(p))
            playRandom(_shootSound, _shootVolumeMin, _shootVolumeMax, _shootPitchMin, _shootPitchMax,
                       p.position);
    }
}

// `pos` is a copy because the frame's particle list is gone when the wait ends.
Task ParticleSystemSound::Crackle(Vec3 pos, float delay) {
    co_await wait(delay);
    playRandom(_crackleSound, _crackleVolumeMin, _crackleVolumeMax, _cracklePitchMin, _cracklePitchMax, pos);
}
