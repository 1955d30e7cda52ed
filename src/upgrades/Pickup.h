#pragma once
// Small collectibles (gems, hearts, soul hearts): once the pickup range or the map's
// boundary touches one, it flies into the player, applies its effect and goes back to
// the shared pool.
#include <cstdint>

#include "engine/core/Component.h"

namespace kelvane {
class SoundEffectSO;
}

namespace kelvane::Pickups {

class Pickup : public engine::Behaviour {
public:
    /// Seconds the flight into the player takes (scaled time).
    static constexpr float kFlightTime = 0.3f;

    /// Played when the pickup is used; may be unset.
    SoundEffectSO* soundFX = nullptr;
    /// Id of the running collection, 0 when none: guards against a second start.
    uint64_t pickUpCoroutine = 0;

    /// The effect, given the player's scene object. The base does nothing.
    virtual void UsePickup(engine::GameObject* pickupper);

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnDisable() override;

private:
    engine::Routine PickUp(engine::Ref<engine::GameObject> pickupper);
};

}  // namespace kelvane::Pickups
