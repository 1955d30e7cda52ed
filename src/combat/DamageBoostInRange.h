#pragma once
// An aura: enemies inside it take more damage from every source, through their own
// tweak request.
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
    void OnDestroy() override;

    /// Healths inside the aura (their observers are this component's).
    const std::vector<Health*>& targetsInRange() const { return _targetsInRange; }

private:
    void OnTweakDamage(engine::Object* sender, NotificationArg arg);
    Health* Target(const engine::Collision2D& collision) const;
    // Raw pointers, only compared: a target that leaves is found even after its
    // Health is gone. Its observation sits at the same index.
    std::vector<Health*> _targetsInRange;
    std::vector<engine::Subscription> _observations;
};

}  // namespace kelvane
