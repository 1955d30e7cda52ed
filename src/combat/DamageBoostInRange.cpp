#include "combat/DamageBoostInRange.h"

#include <algorithm>
#include <memory>

#include "combat/Health.h"
#include "core/NotificationExtensions.h"
#include "engine/physics/Collision2D.h"
#include "engine/reflect/Reflect.h"
#include "stats/MultValueModifier.h"

namespace kelvane {

ENGINE_TYPE(DamageBoostInRange, engine::Behaviour) {
    t.Field("damageBoost", &DamageBoostInRange::damageBoost).Field("hitTag", &DamageBoostInRange::hitTag);
}

Health* DamageBoostInRange::Target(const engine::Collision2D& collision) const {
    engine::GameObject* other = collision.gameObject;
    if (!other || other->tag.find(hitTag) == std::string::npos) return nullptr;
    return other->GetComponent<Health>();
}

void DamageBoostInRange::OnCollisionEnter2D(const engine::Collision2D& collision) {
    Health* health = Target(collision);
    if (!health) return;
    _observations.push_back(Observe(this, &DamageBoostInRange::OnTweakDamage, Health::TweakDamageEvent, health));
    _targetsInRange.push_back(health);
}

void DamageBoostInRange::OnCollisionExit2D(const engine::Collision2D& collision) {
    Health* health = Target(collision);
    if (!health) return;
    auto it = std::find(_targetsInRange.begin(), _targetsInRange.end(), health);
    if (it == _targetsInRange.end()) return;
    const auto index = it - _targetsInRange.begin();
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
    if (auto* list = arg.As<ValueModifierList>()) list->push_back(std::make_unique<MultValueModifier>(0, 1.0f + damageBoost));
}

}  // namespace kelvane
