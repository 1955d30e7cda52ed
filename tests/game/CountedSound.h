#pragma once
// A sound effect whose plays a test can count: its one clip is ten seconds of silence,
// so every play made during a test is still sounding when the test reads the count.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "frontend/audio/SoundEffectSO.h"

namespace kelvane::testing {

struct CountedSound {
    explicit CountedSound(const std::string& name) : clip(name, std::vector<float>(10000, 0.0f), 1, 1000) {
        effect.name = name;
        effect.clips.push_back(&clip);
    }
    /// Plays of this effect still sounding.
    int heard() const { return SoundEffectSO::SoundsPlaying[effect.name]; }

    engine::AudioClip clip;
    SoundEffectSO effect;
};

}  // namespace kelvane::testing
