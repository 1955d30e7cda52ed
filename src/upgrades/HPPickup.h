#pragma once
// A heart lying on the field: heals the player.
#include <cstdint>

#include "upgrades/Pickup.h"

namespace kelvane::Pickups {

class HPPickup : public Pickup {
public:
    int32_t amount = 1;

    /// Heals the player's PlayerHealth (if any) by amount.
    void UsePickup(engine::GameObject* pickupper) override;
};

}  // namespace kelvane::Pickups
