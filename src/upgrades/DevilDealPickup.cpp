#include "upgrades/DevilDealPickup.h"

#include "core/NotificationExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/Reflect.h"

namespace kelvane::Pickups {

ENGINE_TYPE(DevilDealPickup, engine::Behaviour) {}

void DevilDealPickup::OnTriggerEnter2D(engine::Collider2D* other) {
    // Two colliders touching in the same step must not open two menus.
    if (!other || !gameObject()->activeInHierarchy()) return;
    const engine::GameObject* touched = other->gameObject();
    if (!touched->CompareTag("Player") && !touched->CompareTag("MapBounds")) return;
    PostNotification(this, DevilDealPickupEvent);
    gameObject()->SetActive(false);
}

}  // namespace kelvane::Pickups
