/*
 * Relays Health::DeathEvent to the onEnemyDeath event between Start and OnDestroy, dropping the
 * sender and the argument.
 */
#include "combat/OnEnemyDeathEvent.h"

#include "combat/Health.h"
#include "core/NotificationExtensions.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(OnEnemyDeathEvent, engine::Behaviour) { t.Field("onEnemyDeath", &OnEnemyDeathEvent::onEnemyDeath); }

void OnEnemyDeathEvent::Start() {
    AddObserver(this, &OnEnemyDeathEvent::OnDeath, Health::DeathEvent);
    _listening = true;
}

void OnEnemyDeathEvent::OnDestroy() {
    // An object can be destroyed before its Start has run; then there is no registration to
    // remove.
    if (_listening) RemoveObserver(this, &OnEnemyDeathEvent::OnDeath, Health::DeathEvent);
    _listening = false;
}

void OnEnemyDeathEvent::OnDeath(engine::Object*, NotificationArg) { onEnemyDeath.Invoke(); }

}  // namespace kelvane
