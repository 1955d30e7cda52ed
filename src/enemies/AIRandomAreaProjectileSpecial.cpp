/*
 * Throws one shot at the target and numProjectiles more at random spots around the enemy, all
 * released together once the windup is over. Use starts Barrage on the enemy; Barrage picks each
 * landing point and flight time, and Lob creates the shot and passes them on.
 */
#include "enemies/AIRandomAreaProjectileSpecial.h"

#include "combat/EnemyAreaProjectile.h"
#include "enemies/ai/AIComponent.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(AIRandomAreaProjectileSpecial, AISpecial) {
    t.Field("projectilePrefab", &AIRandomAreaProjectileSpecial::projectilePrefab)
        .Field("windupTime", &AIRandomAreaProjectileSpecial::windupTime, engine::FieldRange::AtLeast(0))
        .Field("numProjectiles", &AIRandomAreaProjectileSpecial::numProjectiles)
        .Field("range", &AIRandomAreaProjectileSpecial::range)
        .Field("airTime", &AIRandomAreaProjectileSpecial::airTime, engine::FieldRange::AtLeast(0));
}

void AIRandomAreaProjectileSpecial::Use(AIComponent* ai, engine::Transform* target) {
    if (!ai || !target) return;
    ai->StartCoroutine(Barrage(ai, target));
}

engine::Routine AIRandomAreaProjectileSpecial::Barrage(AIComponent* ai, engine::Ref<engine::Transform> target) const {
    using engine::Random;
    Trigger(ai, "Windup");
    co_await engine::WaitForSeconds(windupTime);
    Trigger(ai, "Special");
    // The position is read after the windup, so moving during it does not shake off this shot;
    // moving during its 1 second of flight does. If the target has gone, the random shots still
    // follow.
    if (engine::Transform* t = target.get()) {
        const engine::Vector3 at = t->position();
        Lob(Muzzle(ai), {at.x + Random::Range(-0.1f, 0.1f), at.y + Random::Range(-0.1f, 0.1f), at.z}, 1.0f);
    }
    for (int32_t i = 0; i < numProjectiles; ++i) {
        // Normalizing leaves the distance to the range alone: a draw of (0.3, 0.4) becomes (0.6,
        // 0.8), and at distance 10 the shot lands 6 across and 8 up from the enemy.
        const engine::Vector2 dir = engine::Vector2(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)).normalized();
        const float distance = Random::Range(range.x, range.y);
        const engine::Vector3 landing = ai->transform()->position() + engine::Vector3(dir * distance);
        // All shots leave at once, so the differing flight times are what spreads out the
        // landings.
        Lob(Muzzle(ai), landing, Random::Range(airTime.x, airTime.y));
    }
    co_await engine::WaitForSeconds(0.5f);
}

void AIRandomAreaProjectileSpecial::Lob(engine::Vector3 from, engine::Vector3 to, float duration) const {
    const engine::GameObject* tpl = projectilePrefab.get();
    if (!tpl) return;
    // The shot starts at the muzzle but at depth 0, whatever the muzzle's own depth.
    engine::GameObject* shot = engine::Instantiate(tpl, {from.x, from.y, 0}, 0.0f);
    if (!shot) return;
    // Switched on explicitly, so an inactive template still yields a live shot.
    shot->SetActive(true);
    if (EnemyAreaProjectile* p = shot->GetComponent<EnemyAreaProjectile>()) p->TargetPos(to, duration);
}

}  // namespace kelvane
