#pragma once
// A charge: the enemy takes aim at the player, winds up, then bursts along that line
// and coasts to a stop under its drag while its special timer runs out.
#include "engine/core/Routine.h"
#include "enemies/ai/AISpecial.h"

namespace kelvane {

class AIRunAtSpecial : public AISpecial {
public:
    /// Speed of the burst, world units per second.
    float runSpeed = 0.0f;
    /// Seconds between taking aim and the burst.
    float windupTime = 0.0f;
    SoundEffectSO* runningSFX = nullptr;
    SoundEffectSO* windupSFX = nullptr;

    void Use(AIComponent* ai, engine::Transform* target) override;

private:
    engine::Routine Run(AIComponent* ai, engine::Vector2 direction) const;
};

}  // namespace kelvane
