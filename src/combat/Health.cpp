/*
 * Keeps an object's hit points and tells listeners about each change. TakeDamage handles typed
 * hits and HPChange untyped damage or healing; both let observers modify the amount through tweak
 * notifications before HP is clamped. SetMaxHP and AutoKill change HP directly, without asking for
 * modifiers. Results go out through the component's own events and through posted notifications,
 * and countsAsKill silences only the kill notifications, not onDeath.
 */
#include "combat/Health.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/NotificationExtensions.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "stats/IntExtensions.h"

namespace kelvane {

ENGINE_TYPE(Health, engine::Behaviour) {
    t.Field("maxHP", &Health::_maxHP, engine::FieldRange::AtLeast(0))
        .Field("onHealthChange", &Health::onHealthChange)
        .Field("onMaxHealthChange", &Health::onMaxHealthChange)
        .Field("onHurt", &Health::onHurt)
        .Field("onHeal", &Health::onHeal)
        .Field("onDeath", &Health::onDeath)
        .Field("onDamagePrevented", &Health::onDamagePrevented)
        .Field("countsAsKill", &Health::countsAsKill)
        .Method("HPChange", &Health::HPChange)
        .Method("AutoKill", &Health::AutoKill);
}

namespace {
constexpr int kTypeCount = kDamageTypeCount;

// Built once: a hit must not build strings.
template <class F>
std::array<std::string, kTypeCount> MakeNames(F f) {
    std::array<std::string, kTypeCount> out;
    for (int i = 0; i < kTypeCount; ++i) out[static_cast<size_t>(i)] = f(DamageTypeName(static_cast<DamageType>(i)));
    return out;
}
const std::string kEmpty;

const std::string& ByType(const std::array<std::string, kTypeCount>& names, DamageType type) {
    auto i = static_cast<int>(type);
    return i >= 0 && i < kTypeCount ? names[static_cast<size_t>(i)] : kEmpty;
}
}  // namespace

const std::string& Health::TweakTypeDamageEvent(DamageType type) {
    // The table is filled on the first call and kept, so returning a reference into it is valid.
    static const auto names = MakeNames([](const std::string& n) { return "Health.Tweak" + n + "Damage"; });
    return ByType(names, type);
}

const std::string& Health::TypeDamageKillEvent(DamageType type) {
    static const auto names = MakeNames([](const std::string& n) { return "Health." + n + "DamageKill"; });
    return ByType(names, type);
}

void Health::OnEnable() {
    // A pooled enemy comes back at full health.
    HP = _maxHP;
    onMaxHealthChange.Invoke(_maxHP);
    onHealthChange.Invoke(HP);
}

void Health::TakeDamage(DamageType damageType, int32_t damage, float finalMultiplier) {
    if (HP <= 0) return;
    if (damage < 0) {
        engine::Log::Warning("Cannot take negative damage.");
        return;
    }
    if (isInvincible.value()) {
        onDamagePrevented.Invoke();
        return;
    }
    // Modifiers for the damage type run first, and the general ones work on their result.
    damage = IntExtensions::NotifyModifiers(damage, TweakTypeDamageEvent(damageType), this);
    damage = IntExtensions::NotifyModifiers(damage, TweakDamageEvent, this);
    // Rounds down after the multiplier: 15 at 0.5 gives 7.
    auto final = static_cast<int32_t>(std::floor(static_cast<float>(damage) * finalMultiplier));
    int32_t old = HP;
    // The upper bound is kept at 0 or more because std::clamp needs its low bound not to exceed
    // its high one.
    HP = std::clamp(old - final, 0, std::max(_maxHP, 0));
    if (old != 0 && HP == 0) {
        onDeath.Invoke();
        if (countsAsKill) {
            PostNotification(this, TypeDamageKillEvent(damageType));
            PostNotification(this, DeathEvent);
        }
    }
    // Must be set before onHurt, whose listener DamagePopupSpawner reads it to colour the number.
    lastDamageType = damageType;
    int32_t boxed = final;
    PostNotification(this, TookDamageEvent, &boxed);
    onHealthChange.Invoke(HP);
    onHurt.Invoke(final);
}

void Health::HPChange(int32_t change) {
    if (HP <= 0) return;
    if (change < 0 && isInvincible.value()) {
        onDamagePrevented.Invoke();
        return;
    }
    int32_t c = IntExtensions::NotifyModifiers(change, TweakDamageEvent, this);
    lastDamageType = DamageType::None;
    int32_t old = HP;
    HP = std::clamp(old + c, 0, std::max(_maxHP, 0));
    onHealthChange.Invoke(HP);
    // The requested sign picks the event, while the modified amount is what it carries. onHurt
    // therefore receives a negative number here.
    if (change < 0)
        onHurt.Invoke(c);
    else if (change > 0)
        onHeal.Invoke(c);
    if (old != 0 && HP == 0) {
        onDeath.Invoke();
        if (countsAsKill) PostNotification(this, DeathEvent);
    }
}

void Health::SetMaxHP(int32_t value) {
    int32_t old = _maxHP;
    _maxHP = value;
    onMaxHealthChange.Invoke(value);
    // Raising the maximum also grants the difference, lowering it only trims: at 60 of 100, a new
    // maximum of 120 gives 80 HP, and one of 50 gives 50.
    if (value - old > 0) {
        HP += value - old;
        onHealthChange.Invoke(HP);
    } else {
        HP = std::clamp(HP, 0, std::max(value, 0));
        onHealthChange.Invoke(HP);
        if (value <= 0) onDeath.Invoke();
    }
}

// Ignores invincibility. With notify false, onDeath still fires but DeathEvent is not posted.
void Health::AutoKill(bool notify) {
    if (HP <= 0) return;
    HP = 0;
    onDeath.Invoke();
    if (notify && countsAsKill) PostNotification(this, DeathEvent);
}

}  // namespace kelvane
