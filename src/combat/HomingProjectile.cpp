/*
 * Every physics step adds a small velocity change, aimed from this object to its target, to the
 * velocity the mover already holds. The target is picked anew on each enable, so a reused copy
 * does not chase its former one.
 */
#include "combat/HomingProjectile.h"

#include <limits>

#include "combat/EnemyFinder.h"
#include "enemies/movement/MoveComponent2D.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(HomingProjectile, engine::Behaviour) {
    t.Field("moveComponent", &HomingProjectile::moveComponent).Field("acceleration", &HomingProjectile::acceleration);
}

void HomingProjectile::Awake() {
    if (!moveComponent) moveComponent = GetComponent<MoveComponent2D>();
}

void HomingProjectile::PickTarget() {
    constexpr float inf = std::numeric_limits<float>::infinity();
    _target = EnemyFinder::GetRandomEnemy({0, 0}, {inf, inf});
}

void HomingProjectile::OnEnable() { PickTarget(); }

void HomingProjectile::FixedUpdate() {
    engine::GameObject* target = _target.get();
    // This step only picks the new target; steering resumes on the next one.
    if (!target || !target->activeSelf()) {
        PickTarget();
        return;
    }
    MoveComponent2D* m = moveComponent.get();
    if (!m) return;
    const engine::Vector2 to = engine::Vector2(target->transform()->position()) - engine::Vector2(transform()->position());
    // With acceleration 50 and a 0.02 s step, each call adds 1 unit per second towards the target.
    m->SetVector(m->vector() + to.normalized() * (acceleration * engine::Time::fixedDeltaTime));
}

}  // namespace kelvane
