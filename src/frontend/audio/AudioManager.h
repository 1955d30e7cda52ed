#pragma once
// The one persistent music player: music and effect volumes (kept in the preferences),
// music fades on real time, and the low-pass filter menus switch on over the fight.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class AudioLowPassFilter;
class AudioSource;
}  // namespace engine

namespace kelvane {

class AudioManager : public engine::Behaviour {
public:
    /// The live manager.
    static inline engine::Ref<AudioManager> Instance;

    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioLowPassFilter> musicLowPassFilter;
    float _musicVolume = 1.0f;
    float _sfxVolume = 1.0f;
    /// Id of the running fade routine, or 0.
    uint64_t _musicFadeCR = 0;

    /// Music volume, 0..1; setting it also sets the music source and the preference.
    float MusicVolume() const { return _musicVolume; }
    void SetMusicVolume(float value);
    /// Effect volume factor, 0..1, used by effects started afterwards.
    float SFXVolume() const { return _sfxVolume; }
    void SetSFXVolume(float value);

    void Awake() override;

    /// Plays clip on the music source from its start.
    void PlayMusic(engine::AudioClip* clip);
    /// Fades the music from silence to MusicVolume over fadeDuration real seconds.
    void FadeInMusic(float fadeDuration);
    /// Fades the music out over fadeDuration real seconds, then stops it.
    void FadeOutMusic(float fadeDuration);
    /// Stops a running fade and restores MusicVolume.
    void StopMusicFade();
    void SetLowPassFilter(bool isOn);

private:
    engine::Routine FadeIn(float fadeDuration);
    engine::Routine FadeOut(float fadeDuration);
};

}  // namespace kelvane
