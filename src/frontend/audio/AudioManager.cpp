/*
 * Keeps one music player alive across scene loads and drives its volume, fades and low-pass
 * filter. Awake settles which instance survives and loads both volumes through the setters, so
 * clamping and storing happen in one place. The fades are coroutines that move the source's volume
 * towards or away from MusicVolume, and _musicFadeCR holds the id by which a new fade stops the
 * old one.
 */
#include "frontend/audio/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(AudioManager, engine::Behaviour) {
    t.Field("musicSource", &AudioManager::musicSource).Field("musicLowPassFilter", &AudioManager::musicLowPassFilter);
}

void AudioManager::Awake() {
    if (!Instance) {
        Instance = this;
    } else if (Instance.get() != this) {
        // A second manager, such as one placed in a newly loaded scene, removes its whole object
        // and returns before it touches the volumes or the preferences.
        engine::Object::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    // Volumes are 0..1 whatever the preference file says; an edited -5 or 17 is pulled back in.
    SetMusicVolume(engine::Preferences::GetFloat("MusicVolume", 1.0f));
    SetSFXVolume(engine::Preferences::GetFloat("SFXVolume", 1.0f));
}

void AudioManager::SetMusicVolume(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    _musicVolume = value;
    if (musicSource) musicSource->volume = value;
    engine::Preferences::SetFloat("MusicVolume", value);
}

void AudioManager::SetSFXVolume(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    _sfxVolume = value;
    engine::Preferences::SetFloat("SFXVolume", value);
}

void AudioManager::PlayMusic(engine::AudioClip* clip) {
    if (!musicSource) {
        engine::Log::Error("AudioManager: there is no music source to play on");
        return;
    }
    musicSource->clip = clip;
    musicSource->Play();
}

void AudioManager::SetLowPassFilter(bool isOn) {
    if (musicLowPassFilter) musicLowPassFilter->SetEnabled(isOn);
}

void AudioManager::StopMusicFade() {
    if (_musicFadeCR == 0) return;
    StopCoroutine(_musicFadeCR);
    _musicFadeCR = 0;
    // A fade stopped halfway leaves the source at some in-between volume, so the full music volume
    // is put back.
    if (musicSource) musicSource->volume = MusicVolume();
}

void AudioManager::FadeInMusic(float fadeDuration) {
    StopMusicFade();
    _musicFadeCR = StartCoroutine(FadeIn(fadeDuration));
}

void AudioManager::FadeOutMusic(float fadeDuration) {
    StopMusicFade();
    _musicFadeCR = StartCoroutine(FadeOut(fadeDuration));
}

// Changes only the volume and never calls Play, so the clip has to be started separately.
engine::Routine AudioManager::FadeIn(float fadeDuration) {
    if (engine::AudioSource* source = musicSource.get()) {
        source->volume = 0;
        while (source->volume < MusicVolume()) {
            // The step is scaled by the target volume so that the fade takes fadeDuration at any
            // setting: at volume 0.8 over 2 seconds, a 0.1 second frame adds 0.04, which makes 20
            // frames.
            source->volume += MusicVolume() * engine::Time::unscaledDeltaTime / fadeDuration;
            if (source->volume >= MusicVolume()) break;
            co_await engine::NextFrame();
            // The source may have been destroyed while the routine waited, and the raw pointer
            // would then dangle.
            if (!musicSource) co_return;
        }
        source->volume = MusicVolume();
    }
    _musicFadeCR = 0;
}

engine::Routine AudioManager::FadeOut(float fadeDuration) {
    if (engine::AudioSource* source = musicSource.get()) {
        while (source->volume > 0) {
            source->volume -= MusicVolume() * engine::Time::unscaledDeltaTime / fadeDuration;
            if (source->volume <= 0) break;
            co_await engine::NextFrame();
            if (!musicSource) co_return;
        }
        source->Stop();
        // Restored once the source is silent, so the next PlayMusic is heard at the normal volume.
        source->volume = MusicVolume();
    }
    _musicFadeCR = 0;
}

ENGINE_RESET(AudioManager, Instance);

}  // namespace kelvane
