#pragma once
// Smite: holy damage from above. On a hit by chance, or on every enemy around the
// player when the magazine runs empty; small companions scale and reward it.
#include <cstdint>
#include <string>
#include <vector>

#include "combat/PlayerHitObserver.h"
#include "combat/pools/ObjectPooler.h"
#include "core/NotificationArg.h"
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace engine {
struct Routine;
class Collider2D;
}  // namespace engine

namespace kelvane {

class SoundEffectSO;
class StatsHolder;
namespace Player {
class Ammo;
class PlayerHealth;
class PlayerController;
}  // namespace Player

/// A chance on each enemy hit to smite it a moment later.
class SmiteOnHit : public PlayerHitObserver {
public:
    engine::Ref<engine::GameObject> smiteFXPrefab;
    float chanceToHit = 0.0f;
    int32_t baseDamage = 0;
    SoundEffectSO* soundFX = nullptr;
    engine::Ref<ObjectPooler> OP;

    void Start() override;

protected:
    void OnEnemyHit(engine::GameObject* hit, Health* health) override;

private:
    engine::Routine Smite(engine::Ref<Health> target);
    std::string _fxTag;
};

/// Smites every enemy within range each time the magazine runs empty.
class SmitePassive : public engine::Behaviour {
public:
    static inline const std::string SmiteTweakDamageNotification = "SmitePassive.SmiteTweakDamageNotification";
    static inline const std::string SmiteKillNotification = "SmitePassive.SmiteKillNotification";

    engine::Ref<engine::GameObject> smiteFXPrefab;
    float range = 0.0f;
    int32_t baseDamage = 0;
    int32_t damageBonusPerHP = 0;
    SoundEffectSO* soundFX = nullptr;
    engine::Ref<ObjectPooler> OP;
    engine::Ref<Player::Ammo> ammo;

    void Start() override;

private:
    void OnAmmoChanged(int32_t amount);
    engine::Routine PassiveSmite();
    engine::Subscription _ammoWatch;
    std::string _fxTag;
    std::vector<engine::Collider2D*> _buffer;
};

/// Passive smites deal damagePerHP more per heart the player has.
class SmiteHPDamageScaling : public engine::Behaviour {
public:
    /// Damage added per heart the player has.
    float damagePerHP = 10.0f;
    engine::Ref<Player::PlayerHealth> playerHealth;
    void Start() override;
    void OnDestroy() override;

private:
    void OnTweak(engine::Object* sender, NotificationArg arg);
};

/// Every killsToGainMHP passive smite strikes add a heart container, up to mhpGainCap times.
class GainMaxHPOnSmiteKill : public engine::Behaviour {
public:
    int32_t killsToGainMHP = 0;
    int32_t mhpGainCap = 0;
    engine::Ref<Player::PlayerController> player;
    engine::Ref<StatsHolder> playerStats;
    engine::Ref<Player::PlayerHealth> playerHealth;
    int32_t _killCounter = 0;
    int32_t _mhpGainCounter = 0;
    void Start() override;
    void OnDestroy() override;

private:
    void OnSmiteKill(engine::Object* sender, NotificationArg arg);
};

/// Every killsToHeal passive smite strikes heal one heart.
class HealOnSmiteKill : public engine::Behaviour {
public:
    int32_t killsToHeal = 0;
    engine::Ref<Player::PlayerHealth> playerHealth;
    int32_t _killCounter = 0;
    void Start() override;
    void OnDestroy() override;

private:
    void OnSmiteKill(engine::Object* sender, NotificationArg arg);
};

/// While the player's dragon lives, each enemy hit loses a share of the dragon's damage.
class DragonBonusDamage : public PlayerHitObserver {
public:
    float percentOfDragonsDamage = 0.0f;
    engine::Ref<engine::Component> _dragon;
    /// floor(percentOfDragonsDamage × the dragon's base damage); 0 without a dragon.
    int32_t damage() const;
    void Start() override;

protected:
    void OnEnemyHit(engine::GameObject* hit, Health* health) override;
};

/// The player's hearts, from a Ref already set or the live player.
Player::PlayerHealth* FindPlayerHealth();

}  // namespace kelvane
