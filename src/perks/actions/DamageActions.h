#pragma once
// Actions that hurt the target.
#include <cstdint>
#include <vector>

#include "combat/pools/DamageType.h"
#include "perks/Action.h"

namespace kelvane::PowerupSystem {
class Powerup;
}
namespace kelvane {
class SoundEffectSO;
}

namespace kelvane::PerkSystem::Actions {

/// Deals baseDamage of damageType to the target's Health, with a final multiplier.
class DealDamageAction : public Action {
public:
    DamageType damageType = DamageType::None;
    int32_t baseDamage = 0;
    float damageMulti = 1.0f;
    void Activate(engine::GameObject* target) override;
};

/// Deals a share of the gun's current damage; the share applies again after the tweaks.
class DealBulletDamageAction : public Action {
public:
    DamageType damageType = DamageType::None;
    float damageMulti = 1.0f;
    void Activate(engine::GameObject* target) override;
};

/// Deals a fraction of the target's max HP (a smaller one for champions and passives).
class PercentDamageAction : public Action {
public:
    DamageType damageType = DamageType::None;
    float percentDamage = 0.0f;
    float championPercentDamage = 0.0f;
    void Activate(engine::GameObject* target) override;
};

/// Kills the target outright; champions only when affectChampions is set.
class AutoKillAction : public Action {
public:
    bool affectChampions = false;
    void Activate(engine::GameObject* target) override;
};

/// Announces the target as hit by the player's bullet, so on-hit effects react.
class TriggerOnHitAction : public Action {
public:
    void Activate(engine::GameObject* target) override;
};

/// Adds more powerups to the level-up pool.
class AddPerksToPoolAction : public Action {
public:
    std::vector<PowerupSystem::Powerup*> powerupsToAdd;
    void Activate(engine::GameObject* target) override;
};

/// Plays a sound effect.
class PlaySoundAction : public Action {
public:
    SoundEffectSO* soundFX = nullptr;
    void Activate(engine::GameObject* target) override;
};

}  // namespace kelvane::PerkSystem::Actions
