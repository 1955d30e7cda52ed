/*
 * Heals whichever PlayerHealth is found under the root of the object that collected the pickup.
 */
#include "upgrades/HPPickup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "player/PlayerHealth.h"

namespace kelvane::Pickups {

ENGINE_TYPE(HPPickup, Pickup) { t.Field("amount", &HPPickup::amount); }

void HPPickup::UsePickup(engine::GameObject* pickupper) {
    if (!pickupper) return;
    // Starting at the root finds the component even if pickupper is a child on another branch.
    if (auto* health = pickupper->transform()->root()->gameObject()->GetComponentInChildren<Player::PlayerHealth>())
        health->Heal(amount);
}

}  // namespace kelvane::Pickups
