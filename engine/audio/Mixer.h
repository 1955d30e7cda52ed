#pragma once
// The software mixer: any number of voices, each a clip played with its own volume,
// pitch (real resampling), stereo pan and optional low-pass filter, summed into a
// stereo float stream. The device callback pulls from Render on the audio thread; the
// main thread starts, changes and stops voices. Without a device, Advance moves the
// voices by wall-clock time so timing matches a real device exactly.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/ClipData.h"

namespace engine {

/// What a voice does; defaults are a plain one-shot at full volume.
struct VoiceSettings {
    float volume = 1.0f;  // linear gain, 0..1 (more is allowed and may clip)
    float pitch = 1.0f;   // playback speed factor; 2 = twice as fast and an octave up
    float pan = 0.0f;     // -1 left .. 1 right
    bool loop = false;
    bool paused = false;
    bool lowPass = false;
    float cutoffFrequency = 5000.0f;  // Hz
    float resonanceQ = 1.0f;
};

class Mixer {
public:
    using VoiceId = uint32_t;  // 0 is "no voice"

    /// sampleRate is the output rate in frames per second (stereo output).
    explicit Mixer(int sampleRate = 48000);

    int sampleRate() const { return _rate; }
    /// Changes the output rate (when the device grants another one).
    void SetSampleRate(int rate);

    /// Starts a voice at startSeconds into the clip; returns 0 for an empty clip.
    VoiceId Play(std::shared_ptr<const ClipData> clip, const VoiceSettings& settings, double startSeconds = 0.0);
    /// Changes a voice's settings; volume and pitch changes are heard at once.
    void Update(VoiceId id, const VoiceSettings& settings);
    void Stop(VoiceId id);
    void StopAll();
    /// True while the voice has samples left to play (paused voices count).
    bool IsActive(VoiceId id) const;
    /// Position of the voice in clip seconds (at normal pitch); 0 when it is gone.
    double TimeOf(VoiceId id) const;
    void Seek(VoiceId id, double seconds);
    int activeVoiceCount() const;

    /// Scales everything (the listener's volume).
    void SetMasterVolume(float volume);
    float masterVolume() const;

    /// Mixes the next frames into out (interleaved stereo, overwritten) and moves every
    /// voice on. Thread-safe; called from the audio thread or offline.
    void Render(float* out, int frames);
    /// Moves every voice on by seconds of output without producing sound (null device).
    void Advance(double seconds);

private:
    struct Biquad {
        float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
        float z1[2] = {0, 0}, z2[2] = {0, 0};
        float cutoff = -1, q = -1;
        void Design(float cutoff, float q, int rate);
        float Run(float x, int ch) {
            float y = b0 * x + z1[ch];
            z1[ch] = b1 * x - a1 * y + z2[ch];
            z2[ch] = b2 * x - a2 * y;
            return y;
        }
        void Clear() { z1[0] = z1[1] = z2[0] = z2[1] = 0; }
    };
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const ClipData> clip;
        VoiceSettings settings;
        double position = 0;  // in clip frames
        float gainL = 0, gainR = 0;  // gains reached at the end of the last block
        bool fresh = true;           // first block starts at the target gain
        bool filterOn = false;
        Biquad filter;
        bool finished = false;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void MixVoice(Voice& v, float* out, int frames);
    void MoveOn(Voice& v, double clipFrames);

    mutable std::mutex _mutex;
    std::vector<Voice> _voices;
    int _rate;
    float _master = 1.0f;
    VoiceId _nextId = 1;
};

}  // namespace engine
