#pragma once
// Every player hit on an enemy takes this much more, as an untyped change.
#include <cstdint>

#include "combat/PlayerHitObserver.h"

namespace kelvane {

class FlatDamageUp : public PlayerHitObserver {
public:
    int32_t damage = 0;

protected:
    void OnEnemyHit(engine::GameObject* hit, Health* health) override;
};

}  // namespace kelvane
