/*
 * Start opens a gate that OnDisable checks, and the post names this component as the sender.
 */
#include "core/NotificationOnDisable.h"

#include "core/NotificationExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(NotificationOnDisable, engine::Behaviour) { t.Field("notification", &NotificationOnDisable::notification); }

void NotificationOnDisable::Start() { _isInit = true; }

void NotificationOnDisable::OnDisable() {
    // The flag is never cleared, so each later switch-off posts again.
    if (_isInit) PostNotification(this, notification, gameObject());
}

}  // namespace kelvane
