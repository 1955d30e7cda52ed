/*
 * Plays clips through the shared mixer on behalf of a scene component and exposes its fields and
 * controls to reflection. A source tracks one main voice, where id 0 means none, and a list of
 * overlapping one-shots. Settings turns the current fields into voice settings; Play and
 * PlayOneShot use them to start voices, and Sync sends them again to voices still running. A field
 * changed during playback is therefore heard only after the next Sync.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_TYPE(AudioClip, engine::Asset) {}

ENGINE_TYPE(AudioSource, engine::Behaviour) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("panStereo", &AudioSource::panStereo)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

ENGINE_TYPE(AudioLowPassFilter, engine::Behaviour) {
    t.Field("cutoffFrequency", &AudioLowPassFilter::cutoffFrequency)
        .Field("lowpassResonanceQ", &AudioLowPassFilter::lowpassResonanceQ);
}

AudioSource::AudioSource() { AudioSystem::Get().Add(this); }

// Voices are stopped first, while their ids are still known, and then the source leaves the system
// it joined in its constructor.
AudioSource::~AudioSource() {
    Stop();
    AudioSystem::Get().Remove(this);
}

// Volume 0.5 with a scale of 0.5 gives 0.25, and negative volume or pitch counts as 0. Muting only
// zeroes the volume, so the voice keeps its place. Looping is left to the callers, because it
// applies to the main voice and not to one-shots.
VoiceSettings AudioSource::Settings(float volumeScale) const {
    VoiceSettings s;
    s.volume = mute ? 0.0f : std::max(0.0f, volume) * volumeScale;
    s.pitch = std::max(0.0f, pitch);
    s.pan = panStereo;
    s.paused = _paused;
    if (gameObject()) {
        if (auto* f = GetComponent<AudioLowPassFilter>(); f && f->isActiveAndEnabled()) {
            s.lowPass = true;
            s.cutoffFrequency = f->cutoffFrequency;
            s.resonanceQ = f->lowpassResonanceQ;
        }
    }
    return s;
}

void AudioSource::Play() {
    Mixer& m = AudioSystem::Get().mixer();
    // The old main voice ends even if the checks below refuse to start a new one. One-shots keep
    // running, and since the pause flag is cleared, paused ones resume at the next Sync.
    m.Stop(_voice);
    _voice = 0;
    _paused = false;
    if (!clip) {
        Log::Warning("AudioSource on {} has no clip to play", gameObject() ? gameObject()->name : name);
        return;
    }
    // Disabling stops a source, so a disabled one does not start either.
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on {} cannot play while disabled", gameObject() ? gameObject()->name : name);
        return;
    }
    VoiceSettings s = Settings(1.0f);
    s.loop = loop;
    _voice = m.Play(clip->shared(), s);
}

void AudioSource::Stop() {
    Mixer& m = AudioSystem::Get().mixer();
    m.Stop(_voice);
    _voice = 0;
    // Unlike Play, this also ends the one-shots.
    for (const OneShot& o : _oneShots) m.Stop(o.id);
    _oneShots.clear();
    _paused = false;
}

void AudioSource::Pause() {
    _paused = true;
    Sync();
}

void AudioSource::UnPause() {
    _paused = false;
    Sync();
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("PlayOneShot on {} was given no clip", gameObject() ? gameObject()->name : name);
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on {} cannot play while disabled", gameObject() ? gameObject()->name : name);
        return;
    }
    const float scale = std::max(0.0f, volumeScale);
    // The scale is kept with the id so that Sync can recompute the volume later. A one-shot begun
    // while the source is paused starts paused too, as Settings passes the flag on.
    if (auto id = AudioSystem::Get().mixer().Play(oneShot->shared(), Settings(scale))) _oneShots.push_back({id, scale});
}

bool AudioSource::isPlaying() const {
    // A paused source reports false even though its voices still exist in the mixer.
    if (_paused) return false;
    const Mixer& m = AudioSystem::Get().mixer();
    if (_voice && m.IsActive(_voice)) return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(), [&](const OneShot& o) { return m.IsActive(o.id); });
}

// Refers to the main voice only; one-shots have no influence on it.
float AudioSource::time() const { return static_cast<float>(AudioSystem::Get().mixer().TimeOf(_voice)); }

void AudioSource::SetTime(float seconds) { AudioSystem::Get().mixer().Seek(_voice, seconds); }

void AudioSource::Sync() {
    Mixer& m = AudioSystem::Get().mixer();
    if (_voice) {
        if (m.IsActive(_voice)) {
            VoiceSettings s = Settings(1.0f);
            s.loop = loop;
            m.Update(_voice, s);
        } else {
            _voice = 0;
        }
    }
    // Finished one-shots are dropped before the update, so the list does not grow with each shot
    // fired.
    std::erase_if(_oneShots, [&](const OneShot& o) { return !m.IsActive(o.id); });
    for (const OneShot& o : _oneShots) m.Update(o.id, Settings(o.scale));
}

void AudioSource::OnEnable() {
    // Runs on every enable, not just the first. Checking the clip here avoids the warning Play
    // would log for an empty source.
    if (playOnAwake && clip) Play();
}

// Stopping forgets the voice, so enabling again does not resume from the old position.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
