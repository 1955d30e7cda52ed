#pragma once
// Executes an enemy hit by the player once its health is at or below a share of its maximum.
#include "combat/PlayerHitObserver.h"

namespace kelvane {

class AutoKillBelowHP : public PlayerHitObserver {
public:
    /// Share of the maximum HP (0.1 = 10 %).
    float autoKillPercent = 0.0f;

protected:
    void OnEnemyHit(engine::GameObject* hit, Health* health) override;
};

}  // namespace kelvane
