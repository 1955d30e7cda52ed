/*
 * Hands the gem's amount to the PlayerXP under the collector's root and announces the collection.
 */
#include "upgrades/XPPickup.h"

#include "core/NotificationExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "player/PlayerXP.h"

namespace kelvane::Pickups {

ENGINE_TYPE(XPPickup, Pickup) { t.Field("amount", &XPPickup::amount); }

void XPPickup::UsePickup(engine::GameObject* pickupper) {
    if (pickupper)
        if (auto* xp = pickupper->transform()->root()->gameObject()->GetComponentInChildren<Player::PlayerXP>()) xp->GainXP(amount);
    // Outside the null check, so it is posted even without a PlayerXP; coming last, listeners run
    // after the gain.
    PostNotification(this, XPPickupEvent);
}

}  // namespace kelvane::Pickups
