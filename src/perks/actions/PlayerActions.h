#pragma once
// Actions on the player, its stats and its resources.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "perks/Action.h"
#include "perks/actions/PlayerRoutines.h"
#include "stats/StatChange.h"

namespace kelvane::Player {
class Gun;
class PlayerController;
}  // namespace kelvane::Player

namespace kelvane::PerkSystem::Actions {

/// Applies the stat changes to the StatsHolder on the target or its children.
class ModStatAction : public Action {
public:
    std::vector<StatChange> statChanges;
    void Activate(engine::GameObject* target) override;
};

/// Raises the player's stats until the gun's next shot; activations meanwhile are lost.
class SingleShotModStatAction : public Action {
public:
    std::vector<StatChange> statChanges;
    engine::Ref<Player::PlayerController> player;
    engine::Ref<Player::Gun> myGun;
    bool _isActive = false;

    void Init() override;
    void Activate(engine::GameObject* target) override;
    void DeActivate();

private:
    engine::Subscription _nextShot;
};

/// Heals the player by healAmount hearts.
class HealPlayerAction : public Action {
public:
    int32_t healAmount = 1;
    void Activate(engine::GameObject* target) override;
};

/// Puts refillAmount rounds back into the magazine.
class RefillAmmoAction : public Action {
public:
    int32_t refillAmount = 0;
    void Activate(engine::GameObject* target) override;
};

/// Raises the most soul hearts the player can hold.
class IncreaseSoulHeartMaxAction : public Action {
public:
    int32_t shpIncrease = 0;
    void Activate(engine::GameObject* target) override;
};

/// Trades one soul heart for one more heart container.
class SHPToMHPAction : public Action {
public:
    void Activate(engine::GameObject* target) override;
};

/// Adds to the multiplier bonus of the player's experience gain.
class AddToXPMultiplierAction : public Action {
public:
    float xpMultiplier = 0.0f;
    void Activate(engine::GameObject* target) override;
};

/// Adds the gun's base projectile count again, as a flat Projectiles bonus.
class DoubleBaseNumProjectilesAction : public Action {
public:
    void Activate(engine::GameObject* target) override;
};

/// Adds twice the gun's base magazine, as a flat MaxAmmo bonus.
class TripleBaseAmmoAction : public Action {
public:
    void Activate(engine::GameObject* target) override;
};

/// Makes the player invincible for duration scaled seconds; overlapping ones overlap.
class InvincibleAction : public Action {
public:
    float duration = 0.0f;
    engine::Ref<Player::PlayerController> player;
    void Init() override;
    void Activate(engine::GameObject* target) override;
};

/// Switches on the pushing area around the player.
class KnockbackEnemiesAction : public Action {
public:
    engine::Ref<Player::PlayerController> player;
    void Init() override;
    void Activate(engine::GameObject* target) override;
};

/// Explosions stop hurting the player.
class ExplosionImmunityAction : public Action {
public:
    void Activate(engine::GameObject* target) override;
};

/// Empties the player's hearts.
class KillPlayerAction : public Action {
public:
    void Activate(engine::GameObject* target) override;
};

}  // namespace kelvane::PerkSystem::Actions
