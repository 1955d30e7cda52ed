/*
 * Raises the soul-heart count of the PlayerHealth found under the collector's root.
 */
#include "upgrades/SHPPickup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "player/PlayerHealth.h"

namespace kelvane::Pickups {

ENGINE_TYPE(SHPPickup, Pickup) { t.Field("amount", &SHPPickup::amount); }

void SHPPickup::UsePickup(engine::GameObject* pickupper) {
    if (!pickupper) return;
    // The current count is read and written back plus one, so 2 becomes 3 even if amount is 5.
    if (auto* health = pickupper->transform()->root()->gameObject()->GetComponentInChildren<Player::PlayerHealth>())
        health->SetSHP(health->shp() + 1);
}

}  // namespace kelvane::Pickups
