#pragma once
// Runes that reach into the fight: statuses on hit and on death, objects placed on
// or spawned by the player, a blow when the magazine runs dry, and the passive
// boons (a shield charm, soul-heart room).
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "meta/Rune.h"

namespace engine {
class Collider2D;
class GameObject;
class SpriteRenderer;
}  // namespace engine
namespace kelvane {
class Harmful;
class NotificationArg;
class SoundEffectSO;
namespace PowerupSystem {
class Powerup;
class PowerupGenerator;
}  // namespace PowerupSystem
namespace Player {
class Ammo;
}
}  // namespace kelvane

namespace kelvane::RuneSystem {

/// Bullets that land may set the enemy alight and, separately, freeze it.
class BurnFreezeOnHitRune : public Rune {
public:
    float chancePerLevel = 0.02f;
    int32_t burnDamge = 5;
    /// Authored but not read: the freeze lasts as the freeze system decides.
    float freezeDuration = 0.0f;

    void Init() override;
    void OnDestroy() override { _impacts.Reset(); }

private:
    void OnImpact(engine::Object*, NotificationArg argument);
    engine::Subscription _impacts;
};

/// A burning or frozen enemy that dies may pass its state on around it.
class SpreadStatusRune : public Rune {
public:
    float spreadChancePerLevel = 0.1f;
    engine::Ref<engine::GameObject> burnSpreadPrefab;
    engine::Ref<engine::GameObject> freezeSpreadPrefab;

    void Start() override;
    void OnDestroy() override { _deaths.Reset(); }

private:
    void OnDeath(engine::Object* sender, NotificationArg);
    engine::Subscription _deaths;
};

/// Places copies of a template on the player: a fixed number and more per level.
class AttachObjectRune : public Rune {
public:
    engine::Ref<engine::GameObject> prefab;
    int32_t amountToAttach = 1;
    /// Copies added per level on top of amountToAttach.
    int32_t amountPerLevel = 0;
    engine::Vector3 posOffset;
    /// Deal the copies out evenly around the player instead of stacking them at posOffset.
    bool spreadAround = false;

    int32_t copies() const { return amountToAttach + amountPerLevel * level; }

    void Init() override;
};

/// Enemies inside the player's sight take more damage.
class AttachDamageBoostToVisionRune : public Rune {
public:
    engine::Ref<engine::GameObject> damageBoostPrefab;
    float damageBoostPerLevel = 0.05f;

    void Init() override;
};

/// A ward on the player that eats one enemy shot, then recharges.
class ProjectileShieldRune : public Rune {
public:
    float baseCD = 10.0f;
    float cdrPerLevel = 1.0f;
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<engine::Collider2D> shieldCollider;

    void Init() override;
    void OnCollisionEnter2D(const engine::Collision2D&) override;
    float rechargeTime() const { return baseCD - cdrPerLevel * static_cast<float>(level); }
    bool up() const { return !_down; }

private:
    void TakeHit();
    engine::Routine Recharge();
    bool _down = false;
};

/// Drops a copy of a template at the player's feet on a cooldown the summon attack
/// speed shortens.
class SpawnerRune : public Rune {
public:
    engine::Ref<engine::GameObject> spawnPrefab;
    float cooldownReductionPerLevel = 0.5f;
    float baseCooldown = 8.0f;
    SoundEffectSO* soundFX = nullptr;
    float _timer = 0.0f;
    float cooldown() const;

    void Init() override;
    void Update() override;
};

/// The last round out starts a blow around the player, as strong as a share of the
/// gun's damage.
class ActivateGameObjOnLastAmmoRune : public Rune {
public:
    float percentBulletDamagePerLevel = 0.5f;
    engine::Ref<Harmful> harm;
    float delayAfterLastAmmo = 0.1f;
    SoundEffectSO* soundFX = nullptr;
    engine::Ref<Player::Ammo> ammo;

    void Init() override;
    void OnDestroy() override { _ammo.Reset(); }

private:
    void OnAmmoChanged(int32_t amount);
    engine::Routine Blow();
    engine::Subscription _ammo;
};

/// Starts the run with the holy shield charm, recharging faster with each level.
class BlessingRune : public Rune {
public:
    PowerupSystem::Powerup* holyShieldPowerup = nullptr;
    float cdrPerLevel = 0.1f;
    engine::Ref<PowerupSystem::PowerupGenerator> powerupGenerator;

    void Init() override;

private:
    engine::Routine Bless();
};

/// Room for more soul hearts.
class SoulAttunedRune : public Rune {
public:
    int32_t shpMaxPerLevel = 1;
    void Init() override;
};

}  // namespace kelvane::RuneSystem
