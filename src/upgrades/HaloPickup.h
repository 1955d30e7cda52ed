#pragma once
// A halo piece: touching it with the player's body announces the halo menu; it is used up.
#include <string>

#include "engine/core/Component.h"

namespace kelvane {
class SoundEffectSO;
}

namespace kelvane::Pickups {

class HaloPickup : public engine::Behaviour {
public:
    static inline const std::string HaloPickupEvent = "HaloPickup.HaloPickupEvent";

    /// Played when it is picked up; may be unset.
    SoundEffectSO* soundFX = nullptr;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    // Destruction waits for the end of the frame; one touch is all it gives.
    bool _used = false;
};

}  // namespace kelvane::Pickups
