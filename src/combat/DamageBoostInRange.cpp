/*
 * Raises the damage that certain targets take for as long as they touch this object. Collision and
 * trigger callbacks both lead to Enter and Exit, where Target filters by tag and by the presence
 * of a Health. Enter subscribes to that Health's tweak request, OnTweakDamage answers it during a
 * hit, and Exit or OnDestroy ends the subscription.
 */
#include "combat/DamageBoostInRange.h"

#include <algorithm>
#include <memory>

#include "combat/Health.h"
#include "core/NotificationExtensions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/reflect/Reflect.h"
#include "stats/MultValueModifier.h"

namespace kelvane {

ENGINE_TYPE(DamageBoostInRange, engine::Behaviour) {
    t.Field("damageBoost", &DamageBoostInRange::damageBoost).Field("hitTag", &DamageBoostInRange::hitTag);
}

// The tag test is a substring match: a hitTag of "Enemy" accepts "EnemyChampion" too.
Health* DamageBoostInRange::Target(engine::GameObject* other) const {
    if (!other || other->tag.find(hitTag) == std::string::npos) return nullptr;
    return other->GetComponent<Health>();
}

void DamageBoostInRange::OnCollisionEnter2D(const engine::Collision2D& collision) { Enter(collision.gameObject); }
void DamageBoostInRange::OnCollisionExit2D(const engine::Collision2D& collision) { Exit(collision.gameObject); }
void DamageBoostInRange::OnTriggerEnter2D(engine::Collider2D* other) { Enter(other ? other->gameObject() : nullptr); }
void DamageBoostInRange::OnTriggerExit2D(engine::Collider2D* other) { Exit(other ? other->gameObject() : nullptr); }

void DamageBoostInRange::Enter(engine::GameObject* other) {
    Health* health = Target(other);
    if (!health) return;
    _observations.push_back(Observe(this, &DamageBoostInRange::OnTweakDamage, Health::TweakDamageEvent, health));
    _targetsInRange.push_back(health);
}

void DamageBoostInRange::Exit(engine::GameObject* other) {
    Health* health = Target(other);
    if (!health) return;
    auto it = std::find(_targetsInRange.begin(), _targetsInRange.end(), health);
    if (it == _targetsInRange.end()) return;
    const auto index = it - _targetsInRange.begin();
    // The same index must go from both vectors, or later exits would end another target's boost.
    // With A, B and C inside, B leaving removes slot 1 from each, and C then sits at 1 in both.
    _observations[static_cast<size_t>(index)].Reset();
    _observations.erase(_observations.begin() + index);
    _targetsInRange.erase(it);
}

void DamageBoostInRange::OnDestroy() {
    for (engine::Subscription& s : _observations) s.Reset();
    _observations.clear();
    _targetsInRange.clear();
}

void DamageBoostInRange::OnTweakDamage(engine::Object*, NotificationArg arg) {
    // A damageBoost of 0.25 adds a factor of 1.25.
    if (auto* list = arg.As<ValueModifierList>()) list->push_back(std::make_unique<MultValueModifier>(0, 1.0f + damageBoost));
}

}  // namespace kelvane
