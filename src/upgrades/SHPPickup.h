#pragma once
// A soul heart lying on the field: always exactly one more soul heart.
#include <cstdint>

#include "upgrades/Pickup.h"

namespace kelvane::Pickups {

class SHPPickup : public Pickup {
public:
    /// Authored but not read: the pickup always grants one soul heart.
    int32_t amount = 1;

    /// Adds one soul heart to the player's PlayerHealth (if any).
    void UsePickup(engine::GameObject* pickupper) override;
};

}  // namespace kelvane::Pickups
