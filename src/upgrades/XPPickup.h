#pragma once
// An experience gem: feeds the player's experience and tells the perks about it.
#include <string>

#include "upgrades/Pickup.h"

namespace kelvane::Pickups {

class XPPickup : public Pickup {
public:
    static inline const std::string XPPickupEvent = "XPPickup.XPPickupEvent";

    float amount = 1.0f;

    /// Gains amount in the player's PlayerXP (if any), then posts XPPickupEvent.
    void UsePickup(engine::GameObject* pickupper) override;
};

}  // namespace kelvane::Pickups
