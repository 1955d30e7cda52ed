#pragma once
// The buffs perk actions attach to the player, the damage modifiers the damage buffs
// add, and the conditions that limit them to some targets.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "buffs/Buff.h"
#include "combat/pools/DamageType.h"
#include "core/NotificationArg.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "stats/StatChange.h"
#include "stats/StatType.h"

namespace kelvane::Player {
class Ammo;
class Gun;
}  // namespace kelvane::Player

namespace kelvane::Buffs {

/// A buff that answers notifications; each attachment observes once more.
class ObservingBuff : public Buff {
public:
    void OnAttach() override;
    void OnUnattach() override;

protected:
    virtual const std::string& Observed() const = 0;
    virtual void React(engine::Object* sender, NotificationArg arg) = 0;

private:
    void Receive(engine::Object* sender, NotificationArg arg) { React(sender, arg); }
    std::vector<engine::Subscription> _observing;
};

/// Adds its modifier to the damage every Health takes (of one type, or of all).
class DamageBuff : public ObservingBuff {
public:
    bool modAllDamageType = false;
    DamageType damageType = DamageType::Bullet;
    std::unique_ptr<IDamageModifier> modifier;
    /// Limits the buff to targets it holds for; none means every target.
    std::unique_ptr<IBuffConditional> conditional;

protected:
    const std::string& Observed() const override;
    void React(engine::Object* sender, NotificationArg arg) override;
};

/// Adds its modifier to the damage of the summons of one type.
class SummonDamageBuff : public ObservingBuff {
public:
    static inline const std::string TweakSummonDamageNotification = "Summon.TweakSummonDamageNotification";
    std::string summonTypeID;
    std::unique_ptr<IDamageModifier> modifier;

protected:
    const std::string& Observed() const override { return TweakSummonDamageNotification; }
    void React(engine::Object* sender, NotificationArg arg) override;
};

/// The dodge chance grows with the move speed.
class ModDodgeByMoveSpeedBuff : public ObservingBuff {
protected:
    const std::string& Observed() const override;
    void React(engine::Object* sender, NotificationArg arg) override;
};

/// Some shots become headshots: more damage, speed or size. Faster movement and faster
/// projectiles raise the chance.
class HeadshotBuff : public ObservingBuff {
public:
    float chance = 0.0f;
    float damageMultplier = 1.0f;
    float sizeMultiplier = 1.0f;
    float speedMultiplier = 1.0f;
    engine::Ref<Player::PlayerController> player;

    void OnAttach() override;
    /// The chance of a headshot under the player's current stats.
    float Chance() const;

protected:
    const std::string& Observed() const override;
    void React(engine::Object* sender, NotificationArg arg) override;
};

/// A projectile that kills may bounce once more.
class ProjectileBounceOnKillBuff : public ObservingBuff {
protected:
    const std::string& Observed() const override;
    void React(engine::Object* sender, NotificationArg arg) override;
};

/// A projectile that kills may pierce once more.
class ProjectilePierceOnKillBuff : public ObservingBuff {
protected:
    const std::string& Observed() const override;
    void React(engine::Object* sender, NotificationArg arg) override;
};

/// Every bounce grows the projectile's damage.
class ProjectileDamageUpOnBounceBuff : public ObservingBuff {
public:
    float damageUpPerBounce = 0.0f;

protected:
    const std::string& Observed() const override;
    void React(engine::Object* sender, NotificationArg arg) override;
};

/// Pierces turn into bounces.
class AddBasePiercingToBounceBuff : public ObservingBuff {
protected:
    const std::string& Observed() const override;
    void React(engine::Object* sender, NotificationArg arg) override;
};

/// Standing still, a shot may cost no round.
class RefundAmmoWhileStillBuff : public ObservingBuff {
public:
    float chanceToRefund = 0.0f;
    engine::Vector2 _lastFramePos;
    engine::Vector2 _thisFramePos;

    void OnAttach() override;
    void OnUnattach() override;
    ~RefundAmmoWhileStillBuff() override;
    /// True when the player did not move between the last two samples.
    bool StoodStill() const;

protected:
    const std::string& Observed() const override;
    void React(engine::Object* sender, NotificationArg arg) override;

private:
    engine::Routine Track();
    void StopTracking();
    engine::Ref<Player::PlayerController> _tracker;
    uint64_t _routine = 0;
};

/// Rounds trickle back into a magazine that is not empty while the gun is not firing.
class RegenerateAmmoBuff : public Buff {
public:
    float timePerRegen = 1.0f;
    int32_t ammoPerRegen = 1;
    engine::Ref<Player::Gun> gun;
    engine::Ref<Player::Ammo> ammo;
    float _timer = 0.0f;

    void OnAttach() override;
    void OnUnattach() override;
    ~RegenerateAmmoBuff() override;

private:
    engine::Routine Regenerate();
    void Stop();
    uint64_t _routine = 0;
};

/// Stat changes held for duration seconds; the buff then removes itself.
class TemporaryStatBuff : public Buff {
public:
    std::vector<StatChange> statChanges;
    float duration = 0.0f;

    void OnAttach() override;
    void OnUnattach() override;
    ~TemporaryStatBuff() override;

private:
    engine::Routine Expire();
    engine::Ref<Player::PlayerController> _player;
    std::vector<uint64_t> _routines;
};

// The damage modifiers: each call builds a fresh modifier from the current state.

class AdditiveDamageMod : public IDamageModifier {
public:
    int32_t addDamage = 0;
    std::unique_ptr<ValueModifier> GetMod() override;
};

class AddHPToDamageMod : public IDamageModifier {
public:
    float multiplier = 0.0f;
    std::unique_ptr<ValueModifier> GetMod() override;
};

class MultiplierDamageMod : public IDamageModifier {
public:
    float multiplier = 1.0f;
    std::unique_ptr<ValueModifier> GetMod() override;
};

/// Scales with the gun's projectiles per shot.
class MultiplyBaseProjToDamage : public IDamageModifier {
public:
    float multiplier = 1.0f;
    std::unique_ptr<ValueModifier> GetMod() override;
};

/// Scales with the soul hearts held.
class MultiplySHPToDamage : public IDamageModifier {
public:
    float multiplierPerSHP = 0.1f;
    std::unique_ptr<ValueModifier> GetMod() override;
};

/// Scales with one of the player's stats.
class MultiplyStatToDamage : public IDamageModifier {
public:
    StatType statType = StatType::BulletDamage;
    std::unique_ptr<ValueModifier> GetMod() override;
};

class AgainstCursedConditional : public IBuffConditional {
public:
    bool ConditionMet(engine::GameObject* target) override;
};

class AgainstFrozenConditional : public IBuffConditional {
public:
    bool ConditionMet(engine::GameObject* target) override;
};

}  // namespace kelvane::Buffs
