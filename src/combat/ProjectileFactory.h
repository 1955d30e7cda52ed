#pragma once
// Turns a recipe, a direction and a position into a live projectile taken from the
// shared pool. One per run scene.
#include "combat/pools/ObjectPooler.h"
#include "combat/ProjectileRecipe.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace kelvane {

class Projectile;

class ProjectileFactory : public engine::Behaviour {
public:
    /// Set on creation.
    static inline engine::Ref<ProjectileFactory> SharedInstance;
    /// Taken on the first frame.
    engine::Ref<ObjectPooler> OP;

    void Awake() override;
    void Start() override;

    /// Activates a copy of the recipe's template at position, flying along direction
    /// (need not be normalized) with every per-shot value reset; null when the pool has
    /// none to give or the template is not a projectile.
    Projectile* SpawnProjectile(const ProjectileRecipe& recipe, engine::Vector2 direction, engine::Vector3 position,
                                float damageMultiplier, bool isSecondary);
};

}  // namespace kelvane
