#pragma once
// What to fire: built fresh by each shooter (the gun, summons, perks) and turned into a
// live projectile by ProjectileFactory.
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"

namespace kelvane {

struct ProjectileRecipe {
    /// Pool tag of the projectile template; by convention the template's name.
    std::string objectPoolTag;
    /// Damage per hit before the caller's multiplier.
    float damage = 0.0f;
    /// Initial speed, world units per second.
    float projectileSpeed = 0.0f;
    /// Uniform scale; 1 is the template's own size. Clamped to [0, 5] when applied.
    float size = 0.0f;
    /// Force handed to the projectile's Knockback.
    float knockback = 0.0f;
    /// Bounces to another enemy it may make.
    int32_t bounce = 0;
    /// Enemies it may pass through.
    int32_t piercing = 0;
    /// On whose behalf it flies; the sender of its impact notifications.
    engine::Ref<engine::GameObject> owner;
};

}  // namespace kelvane
