#pragma once
// One gun as the designers author it: the model that holds the shooters, the bullet,
// and the base numbers the player's stats grow or shrink at every shot.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/Asset.h"
#include "frontend/localization/LocalizedString.h"

namespace engine {
class Sprite;
}

namespace kelvane {
class SoundEffectSO;
}

namespace kelvane::Player {

/// An evolution a gun offers at level 20, as the gun data lists it; the evolution
/// itself (stats, perk effects, the evolved gun) is a GunEvolution of the powerups.
class GunEvolutionEntry : public engine::Asset {};

class GunData : public engine::Asset {
public:
    LocalizedString nameStringID;
    LocalizedString descriptionStringID;
    /// Gun model template; holds the Shooters, animators and sprites.
    engine::Ref<engine::GameObject> model;
    engine::Sprite* icon = nullptr;
    /// Played once per firing cycle.
    SoundEffectSO* gunshotSFX = nullptr;
    /// Replaces the player's reload start sound when set.
    SoundEffectSO* reloadSFXOverride = nullptr;
    /// Base damage per projectile.
    float damage = 0.0f;
    /// Base seconds between firing cycles.
    float shotCooldown = 0.0f;
    /// Base magazine size.
    int32_t maxAmmo = 0;
    /// Base reload time in seconds.
    float reloadDuration = 0.0f;
    /// Base projectiles per shooter per cycle.
    int32_t numOfProjectiles = 0;
    /// Fan angle in degrees when a shooter fires several projectiles.
    float spread = 0.0f;
    float knockback = 0.0f;
    /// Base projectile speed, world units per second.
    float projectileSpeed = 0.0f;
    int32_t bounce = 0;
    int32_t piercing = 0;
    /// Width in degrees of the random cone each cycle is turned within.
    float inaccuracy = 10.0f;
    /// Projectile template; its name is the pool tag.
    engine::Ref<engine::GameObject> bullet;
    /// Damage and cooldown also follow the summon stats.
    bool isSummonGun = false;
    /// No reload by hand and none on releasing fire.
    bool disableManualReload = false;
    /// Offered at level 20, three of them drawn; the list needs at least three.
    std::vector<GunEvolutionEntry*> gunEvolutions;

    /// The localized name.
    std::string nameString() const;
    /// The localized description.
    std::string description() const;
    /// The pool tag of the bullet: the bullet template's name, or empty without one.
    std::string bulletOPTag() const;
};

}  // namespace kelvane::Player
