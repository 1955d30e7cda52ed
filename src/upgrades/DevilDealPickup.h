#pragma once
// A devil-deal token: touching it announces the devil-deal menu and it goes away.
#include <string>

#include "engine/core/Component.h"

namespace kelvane::Pickups {

class DevilDealPickup : public engine::Behaviour {
public:
    static inline const std::string DevilDealPickupEvent = "DevilDealPickup.DevilDealPickupEvent";

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace kelvane::Pickups
