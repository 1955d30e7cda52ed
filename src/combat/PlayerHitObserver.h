#pragma once
// Base of the components that react to every enemy the player hits: observes the
// player's impact notifications from its first frame until it is destroyed.
#include "combat/Health.h"
#include "core/NotificationArg.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Subscription.h"

namespace kelvane {

class PlayerHitObserver : public engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;

protected:
    /// An object tagged as an enemy (the tag contains "Enemy") that has a Health was hit.
    virtual void OnEnemyHit(engine::GameObject* hit, Health* health) = 0;

private:
    void OnImpact(engine::Object* sender, NotificationArg arg);
    engine::Subscription _impacts;
};

}  // namespace kelvane
