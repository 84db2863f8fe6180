#pragma once
// A pool of sound players: effect channels used in turn, so that many short sounds overlap, and two
// music channels that cross-fade. Survives scene changes; reached through `instance`.
#include <cstdint>
#include <memory>
#include <vector>

#include "Object.h"
#include "audio/AudioSource.h"

class SoundController : public cw::ComponentOf<SoundController> {
  public:
    std::vector<std::shared_ptr<cw::AudioClip>> _audioClips;
    int32_t _audioChannels = 10;
    float _masterVol = 0.5f;
    float _soundVol = 1;
    float _musicVol = 1;
    bool _linearRollOff = false;
    std::vector<cw::Ref<cw::AudioSource>> channels;
    int32_t channel = 0;
    std::vector<cw::Ref<cw::AudioSource>> _musicChannels;
    int32_t _musicChannel = 0;
    float _currentMusicVol = 0;
    float _fadeTo = 0;
    static cw::Ref<SoundController> instance;

    /// One step of a music fade, in volume units, and the time between steps.
    static constexpr float kFadeStep = 0.0025f;
    static constexpr double kFadeInterval = 0.01;

    /// Plays a sound at a world position on the next effect channel.
    void Play(const std::shared_ptr<cw::AudioClip>& clip, float volume, float pitch,
              const cw::Vec3& position);
    /// The same without moving the channel.
    void Play(const std::shared_ptr<cw::AudioClip>& clip, float volume, float pitch);
    /// The same with the clip taken from `_audioClips`; an index out of range plays nothing, but the
    /// channel has still advanced.
    void Play(int32_t audioClipIndex, float volume, float pitch);

    /// Switches the music to a clip. With fade the new channel rises to its volume while the old one
    /// falls silent and stops, one step every 0.01 s; without, the old channel stops at once.
    void PlayMusic(const std::shared_ptr<cw::AudioClip>& clip, float volume, float pitch, bool fade);
    void StopMusic(bool fade);
    /// The fade steps; each ends its repetition once its channel has arrived.
    void FadeUpMusic();
    void FadeDownMusic();
    /// Re-applies the volume factors to the music playing now.
    void UpdateMusicVolume();
    /// Makes the effect and music channels as child objects.
    void AddChannels();
    /// Stops every effect channel.
    void StopAll();

    void onStart() override;
    void onQuit() override;

  private:
    cw::AudioSource* advanceChannel();
    void play(cw::AudioSource& source, const std::shared_ptr<cw::AudioClip>& clip, float volume, float pitch);
    cw::Task fadeMusic();
    cw::AudioSource* music(int index) const;

    bool fadingUp_ = false;
    bool fadingDown_ = false;
    bool fadeRunning_ = false;
    double fadeNext_ = 0;
};
