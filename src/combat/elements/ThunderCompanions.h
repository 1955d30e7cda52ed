#pragma once
// Components that call thunder on hits or reward strikes.
#include <cstdint>

#include "combat/PlayerHitObserver.h"
#include "core/NotificationArg.h"
#include "engine/core/Component.h"

namespace kelvane {

class ThunderGenerator;
namespace Player {
class Ammo;
}

/// A chance on each enemy the player hits to call a bolt down on it.
class ThunderOnHit : public PlayerHitObserver {
public:
    float chanceToHit = 0.0f;
    int32_t baseDamage = 0;
    engine::Ref<ThunderGenerator> TGen;

    void Start() override;

protected:
    void OnEnemyHit(engine::GameObject* hit, Health* health) override;
};

/// Every n-th strike is boosted by damageBonus and refunds one round.
class ExtraDamageEveryNthThunder : public engine::Behaviour {
public:
    float damageBonus = 0.0f;
    int32_t activationThreshold = 0;
    int32_t _counter = 0;
    engine::Ref<ThunderGenerator> TG;
    engine::Ref<Player::Ammo> ammo;

    void Start() override;
    void OnDestroy() override;

private:
    void OnThunderHit(engine::Object* sender, NotificationArg arg);
    bool _observing = false;
};

}  // namespace kelvane
