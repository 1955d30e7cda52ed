#pragma once
// An aimed volley from the enemy's muzzle: pooled shots along the direction to the
// player taken at the use, so a player who keeps moving slips out of the later shots.
#include <cstdint>
#include <string>

#include "engine/core/Routine.h"
#include "enemies/ai/AISpecial.h"

namespace kelvane {

class AIShootSpecial : public AISpecial {
public:
    /// Pool tag of the enemy projectile.
    std::string projectileOPTag;
    /// World units per second.
    float projectileSpeed = 0.0f;
    int32_t numRepeated = 1;
    /// Seconds between the shots of a volley.
    float delayBetweenShots = 0.0f;
    SoundEffectSO* soundFX = nullptr;

    void Use(AIComponent* ai, engine::Transform* target) override;

private:
    engine::Routine Volley(AIComponent* ai, engine::Vector3 direction) const;
};

}  // namespace kelvane
