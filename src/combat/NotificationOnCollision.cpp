/*
 * Turns the start of a collision into a notification with this component as its sender; trigger
 * contacts are not relayed, as no trigger handler is overridden here.
 */
#include "combat/NotificationOnCollision.h"

#include "core/NotificationExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(NotificationOnCollision, engine::Behaviour) {
    t.Field("notification", &NotificationOnCollision::notification);
}

void NotificationOnCollision::OnCollisionEnter2D(const engine::Collision2D& collision) {
    PostNotification(this, notification, collision.gameObject);
}

}  // namespace kelvane
