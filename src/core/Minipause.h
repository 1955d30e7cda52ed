#pragma once
// A short freeze (a hit stop) bound to scene events, optionally with a cooldown so a
// burst of calls freezes the game only once.
#include "core/PauseController.h"
#include "engine/core/Component.h"

namespace kelvane {

class Minipause : public engine::Behaviour {
public:
    bool hasCooldown = false;
    /// Cooldown, seconds of game time.
    float cd = 0.0f;
    engine::Ref<PauseController> PC;
    float _cdTimer = 0.0f;

    void Start() override;
    void Update() override;
    /// Freezes the game for duration real seconds, unless the cooldown runs; a call
    /// during the cooldown restarts it.
    void Pause(float duration);
};

}  // namespace kelvane
