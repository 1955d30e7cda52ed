#pragma once
// Plays one sound effect when a scene event calls it.
#include "engine/core/Component.h"

namespace kelvane {

class SoundEffectSO;

class PlaySoundEffect : public engine::Behaviour {
public:
    /// Optional; nothing plays without it.
    SoundEffectSO* soundFX = nullptr;

    void Play();
};

}  // namespace kelvane
