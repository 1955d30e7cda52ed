#pragma once
// An aura: enemies inside it take more damage from every source, through their own
// tweak request. Its area may be solid or a trigger; a trigger area pushes nothing,
// which a sight-wide aura needs.
#include <string>
#include <vector>

#include "core/NotificationArg.h"
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace kelvane {

class Health;

class DamageBoostInRange : public engine::Behaviour {
public:
    /// Extra share of damage (0.25 = +25 %).
    float damageBoost = 0.0f;
    /// Only objects whose tag contains this are boosted.
    std::string hitTag;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void OnDestroy() override;

    /// Healths inside the aura (their observers are this component's).
    const std::vector<Health*>& targetsInRange() const { return _targetsInRange; }

private:
    void OnTweakDamage(engine::Object* sender, NotificationArg arg);
    Health* Target(engine::GameObject* other) const;
    void Enter(engine::GameObject* other);
    void Exit(engine::GameObject* other);
    // Raw pointers, only compared: a target that leaves is found even after its
    // Health is gone. Its observation sits at the same index.
    std::vector<Health*> _targetsInRange;
    std::vector<engine::Subscription> _observations;
};

}  // namespace kelvane
