#pragma once
// Damage over time that grows with the player's gun: each tick deals
// floor(multiplier × the gun's current damage).
#include "combat/PersistentHarm.h"

namespace kelvane {

namespace Player {
class Gun;
}

class PersistentHarmBasedOnGunDamage : public PersistentHarm {
public:
    float multiplier = 1.0f;
    /// The player's gun, taken on the first frame.
    engine::Ref<Player::Gun> playerGun;

    void Start() override;

protected:
    int32_t TickDamage() const override;
};

}  // namespace kelvane
