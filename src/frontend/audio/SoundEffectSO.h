#pragma once
// One sound effect: clip variants, a volume range, a pitch (or semitone) range and the
// order clips are picked in. Each play makes a short-lived "Sound" object, and at most
// ten instances of one effect (by name) sound at once.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/Asset.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace kelvane {

enum class SoundClipPlayOrder { random = 0, in_order = 1, reverse = 2 };

class SoundEffectSO : public engine::Asset {
public:
    std::vector<engine::AudioClip*> clips;
    /// Random volume range (min, max), before the effect-volume factor.
    engine::Vector2 volume{0.5f, 0.5f};
    bool useSemitones = false;
    /// Whole semitones in [min, max) (max only when min equals max).
    engine::Vector2Int semitones{0, 0};
    /// Pitch range (min, max).
    engine::Vector2 pitch{1, 1};
    SoundClipPlayOrder playOrder = SoundClipPlayOrder::random;
    /// Clip the next play uses.
    int playIndex = 0;

    /// Instances of each effect still sounding, by effect name. Guard with SoundsPlayingMutex.
    static inline std::unordered_map<std::string, int> SoundsPlaying;
    static inline std::mutex SoundsPlayingMutex;
    /// Pitch factor of one semitone.
    static constexpr float SEMITONES_TO_PITCH_CONVERSION_UNIT = 1.05946f;
    /// Most instances of one effect sounding at once.
    static constexpr int kMaxConcurrent = 10;

    /// Plays on source, or on a new "Sound" object when none is given; the source's
    /// object is destroyed when the clip ends. Returns the source, or null when nothing
    /// plays.
    engine::AudioSource* Play(engine::AudioSource* source = nullptr);
    /// The clip at playIndex (the first one when out of range); moves playIndex on.
    engine::AudioClip* GetAudioClip();
    /// Content tool: makes the pitch range and the semitone range agree.
    void SyncPitchAndSemitones();

    /// Forgets every count and pending release (tests).
    static void ResetSoundsPlaying();
};

}  // namespace kelvane
