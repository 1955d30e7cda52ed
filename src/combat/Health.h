#pragma once
// Hit points of every damageable non-player object. Typed damage goes through two tweak
// requests, is floored and clamped, and announces hurt, death and kills.
#include <cstdint>
#include <string>

#include "combat/pools/DamageType.h"
#include "core/BoolToggle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace kelvane {

class Health : public engine::Behaviour {
public:
    static inline const std::string DeathEvent = "Health.DeathEvent";
    static inline const std::string TweakDamageEvent = "Health.TweakDamageEvent";
    static inline const std::string TookDamageEvent = "Health.TookDamageEvent";
    /// "Health.Tweak" + type name + "Damage".
    static const std::string& TweakTypeDamageEvent(DamageType type);
    /// "Health." + type name + "DamageKill".
    static const std::string& TypeDamageKillEvent(DamageType type);

    // What every hit reads sits together at the front, so a hit on a cold enemy
    // touches as few cache lines as possible.
    int32_t HP = 0;
    // Serialized: the authored maximum.
    int32_t _maxHP = 0;
    /// While true, damage is prevented (heals still pass).
    BoolToggle isInvincible{false};
    engine::Event<int> onHealthChange;
    engine::Event<int> onHurt;

    /// The type of the latest damage, for whoever shows it (untyped changes are None).
    DamageType lastDamageType = DamageType::None;
    /// False for a part that breaks off an enemy (a shield): its loss fires onDeath but
    /// is announced to nobody, so kill counts and on-kill effects pass it by.
    bool countsAsKill = true;

    engine::Event<int> onMaxHealthChange;
    engine::Event<int> onHeal;
    engine::Event<> onDeath;
    engine::Event<> onDamagePrevented;

    /// Typed damage, modified by the tweak requests and scaled by finalMultiplier.
    void TakeDamage(DamageType damageType, int32_t damage, float finalMultiplier);
    /// Untyped change: negative hurts, positive heals.
    void HPChange(int32_t change);
    /// Kills at once; posts the death notification when notify is set.
    void AutoKill(bool notify);

    int32_t maxHP() const { return _maxHP; }
    /// Raises or clamps HP with the new maximum (see the setter's notes in the .cpp).
    void SetMaxHP(int32_t value);
    bool isDead() const { return HP <= 0; }

    void OnEnable() override;
};

}  // namespace kelvane
