#pragma once
// Deals its damage once to everything that starts touching it (explosions, spikes),
// and can count the contact as a player hit for on-hit effects.
#include <string>

#include "combat/Harmful.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace kelvane {

class HarmfulOnContact : public Harmful {
public:
    static inline const std::string HitNotification = "HarmfulOnContact.HitNotification";

    /// Also announce the contact as a player hit ("Projectile.ImpactEvent" from the player).
    bool procOnHit = false;
    engine::Event<> onHarm;
    /// Taken on the first frame.
    engine::Ref<engine::GameObject> player;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void Harm(engine::GameObject* other);
};

}  // namespace kelvane
