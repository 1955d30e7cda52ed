/*
 * Keeps a list of the Healths in contact and damages them together on a shared timer. Collision
 * enter and exit maintain the list, Update counts the time, and Tick deals the damage.
 */
#include "combat/PersistentHarm.h"

#include <algorithm>

#include "combat/CombatPlayer.h"
#include "combat/Health.h"
#include "combat/Projectile.h"
#include "core/NotificationExtensions.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(PersistentHarm, engine::Behaviour) {
    t.Field("damageAmount", &PersistentHarm::damageAmount)
        .Field("damageType", &PersistentHarm::damageType)
        .Field("secondsPerTick", &PersistentHarm::secondsPerTick)
        .Field("triggerOnHit", &PersistentHarm::triggerOnHit);
}

void PersistentHarm::Start() { _player = CombatPlayerObject(); }

void PersistentHarm::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject) return;
    Health* health = collision.gameObject->GetComponent<Health>();
    if (!health) return;
    // A set: a second collider of the same target adds nothing.
    if (std::find(_targets.begin(), _targets.end(), health) == _targets.end()) _targets.emplace_back(health);
}

void PersistentHarm::OnCollisionExit2D(const engine::Collision2D& collision) {
    if (!collision.gameObject) return;
    Health* health = collision.gameObject->GetComponent<Health>();
    if (!health) return;
    // Shifting the rest down keeps the arrival order that targets() promises.
    _targets.erase(std::remove(_targets.begin(), _targets.end(), health), _targets.end());
}

void PersistentHarm::Update() {
    _timer += engine::Time::deltaTime;
    // Worked out afresh each frame, so a change to tickRate affects the tick already under way.
    const float period = finalSecondsPerTick();
    if (_timer >= period) {
        // Keeps the remainder so that frame length does not slow the rate: at a period of 0.5, a
        // timer of 0.52 restarts from 0.02.
        _timer -= period;
        Tick();
    }
}

void PersistentHarm::Tick() {
    // A copy: a hit may end a contact or kill a target that leaves the set.
    const std::vector<engine::Ref<Health>> targets = _targets;
    for (const engine::Ref<Health>& ref : targets) {
        Health* health = ref.get();
        // An earlier hit in this loop may have destroyed or deactivated a target that the copy
        // still lists.
        if (!health || !health->gameObject()->activeInHierarchy()) continue;
        health->TakeDamage(damageType, TickDamage(), 1.0f);
        if (triggerOnHit && _player) PostNotification(_player.get(), Projectile::ImpactEvent, health->gameObject());
    }
}

}  // namespace kelvane
