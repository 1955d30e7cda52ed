#include "combat/TimeToLive.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(TimeToLive, engine::Behaviour) {
    t.Field("lifetime", &TimeToLive::lifetime, engine::FieldRange::AtLeast(0))
        .Field("willDestroy", &TimeToLive::willDestroy)
        .Method("Refresh", &TimeToLive::Refresh)
        .Method("Deactivate", &TimeToLive::Deactivate);
}

void TimeToLive::OnEnable() { Invoke([this] { Deactivate(); }, lifetime); }

// Pending invocations outlive deactivation; a copy returned early must not be cut short
// during its next use.
void TimeToLive::OnDisable() { CancelInvoke(); }

void TimeToLive::Refresh() {
    CancelInvoke();
    Invoke([this] { Deactivate(); }, lifetime);
}

void TimeToLive::Deactivate() {
    if (willDestroy)
        engine::Object::Destroy(gameObject());
    else
        gameObject()->SetActive(false);
}

}  // namespace kelvane
