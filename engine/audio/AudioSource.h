#pragma once
// Plays clips from a scene object. The source's fields can change at any time (a fade
// writes volume every frame); the audio system passes them to the mixer each frame.
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    AudioClip* clip = nullptr;
    float volume = 1.0f;  // 0..1
    /// Playback speed; 2 plays twice as fast (an octave up). Values below 0 count as 0.
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;  // play when the source becomes enabled
    float panStereo = 0.0f;   // -1 left .. 1 right

    /// Plays the clip from the start (restarting it if it was playing).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// Plays another clip once on top of whatever plays, at volume × volumeScale.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
    /// True while the clip (or a one-shot) is sounding; false when paused or done.
    bool isPlaying() const;
    /// Position in the clip, seconds.
    float time() const;
    void SetTime(float seconds);

    /// Sends the current fields to the mixer (called by the audio system each frame).
    void Sync();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    VoiceSettings Settings(float volumeScale) const;
    Mixer::VoiceId _voice = 0;
    struct OneShot {
        Mixer::VoiceId id;
        float scale;
    };
    std::vector<OneShot> _oneShots;
    bool _paused = false;
};

}  // namespace engine
