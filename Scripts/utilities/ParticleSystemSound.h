#pragma once
// Sounds of a particle effect: a shoot sound for each particle born in the frame, an explosion for each
// that dies in it, then a few delayed crackles, each at the particle's place, through the sound
// controller. Runs after all other per-frame work, so it sees the frame's births and deaths.
#include <cstdint>
#include <memory>
#include <vector>

#include "Object.h"
#include "audio/AudioClip.h"

class ParticleSystemSound : public cw::ComponentOf<ParticleSystemSound> {
  public:
    std::vector<std::shared_ptr<cw::AudioClip>> _shootSound;
    float _shootPitchMax = 1.25f;
    float _shootPitchMin = 0.75f;
    float _shootVolumeMax = 0.75f;
    float _shootVolumeMin = 0.25f;

    std::vector<std::shared_ptr<cw::AudioClip>> _explosionSound;
    float _explosionPitchMax = 1.25f;
    float _explosionPitchMin = 0.75f;
    float _explosionVolumeMax = 0.75f;
    float _explosionVolumeMin = 0.25f;

    std::vector<std::shared_ptr<cw::AudioClip>> _crackleSound;
    float _crackleDelay = 0.25f;
    int32_t _crackleMultiplier = 3;
    float _cracklePitchMax = 1.25f;
    float _cracklePitchMin = 0.75f;
    float _crackleVolumeMax = 0.75f;
    float _crackleVolumeMin = 0.25f;

    /// Waits `delay` seconds, then plays a crackle at `pos`.
    cw::Task Crackle(cw::Vec3 pos, float delay);

    void onLateFrame() override;

  private:
    void playRandom(const std::vector<std::shared_ptr<cw::AudioClip>>& clips, float volumeMin,
                    float volumeMax, float pitchMin, float pitchMax, const cw::Vec3& pos);
    bool noControllerLogged_ = false;
    bool noEffectLogged_ = false;
};
