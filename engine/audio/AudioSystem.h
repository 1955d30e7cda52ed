#pragma once
// Owns the mixer and the output device. With a device, SDL's audio thread pulls mixed
// sound; without one (headless, tests) voices are moved on by each frame's real time,
// so a clip's playing time is exactly length / pitch either way.
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Runtime.h"

namespace engine {

class AudioSource;

class AudioSystem final : public Subsystem {
public:
    /// The one audio system, added to the runtime on first use.
    static AudioSystem& Get();

    Mixer& mixer() { return _mixer; }
    /// Opens the sound device (SDL's default, or a named SDL driver). False, with the
    /// reason logged, when there is none; play then goes on silently.
    bool OpenDevice(const char* driver = nullptr);
    void CloseDevice();
    bool deviceOpen() const { return _device != 0; }

    /// The listener's volume, 0..1, over everything.
    void SetMasterVolume(float volume) { _mixer.SetMasterVolume(volume); }
    float masterVolume() const { return _mixer.masterVolume(); }

    void OnPhase(Phase phase) override;
    int priority() const override { return 50; }

    // Kept by AudioSource itself.
    void Add(AudioSource* source);
    void Remove(AudioSource* source);

private:
    AudioSystem();
    Mixer _mixer;
    unsigned _device = 0;  // SDL_AudioDeviceID
    bool _initedSdl = false;
    std::vector<AudioSource*> _sources;
};

}  // namespace engine
