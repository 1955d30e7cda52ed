#pragma once
// Enemy lookups for projectiles, summons and perks: the closest registered enemy to a
// point, or a random tagged enemy inside a box.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace kelvane {

class AIComponent;

class EnemyFinder {
public:
    /// The enemy registered with the enemy controller that is active in the hierarchy,
    /// is not exclude, and is closest to center (the earlier one wins ties); or null.
    static engine::GameObject* GetClosestEnemy(engine::Vector2 center, const AIComponent* exclude = nullptr);
    /// A random active object tagged "Enemy" or "EnemyChampion" strictly inside the box
    /// of half-sizes range around center, or null.
    static engine::GameObject* GetRandomEnemy(engine::Vector2 center, engine::Vector2 range);
};

}  // namespace kelvane
