#pragma once
// A lobbed barrage: after a windup, one shot arcs onto the player and more land at
// random points around the enemy, each marked on the ground until it comes down.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "enemies/ai/AISpecial.h"

namespace kelvane {

class AIRandomAreaProjectileSpecial : public AISpecial {
public:
    /// An EnemyAreaProjectile template; each lob makes a new one.
    engine::Ref<engine::GameObject> projectilePrefab;
    float windupTime = 0.2f;
    /// Random lobs after the one at the player.
    int32_t numProjectiles = 1;
    /// Least and greatest distance of the random lobs from the enemy, world units.
    engine::Vector2 range{50, 50};
    /// Least and greatest flight time of the random lobs, seconds.
    engine::Vector2 airTime{0, 2};

    void Use(AIComponent* ai, engine::Transform* target) override;

private:
    engine::Routine Barrage(AIComponent* ai, engine::Ref<engine::Transform> target) const;
    void Lob(engine::Vector3 from, engine::Vector3 to, float duration) const;
};

}  // namespace kelvane
