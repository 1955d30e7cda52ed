/*
 * Keeps a MoveComponent2D accelerating towards a held target on each physics step. Start looks up
 * the player and makes the first pick; FixedUpdate then steers, and PickTarget replaces the target
 * when it is lost or reached.
 */
#include "combat/SeekEnemy.h"

#include "combat/CombatPlayer.h"
#include "combat/EnemyFinder.h"
#include "enemies/movement/MoveComponent2D.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(SeekEnemy, engine::Behaviour) {
    t.Field("moveComponent", &SeekEnemy::moveComponent)
        .Field("acceleration", &SeekEnemy::acceleration)
        .Field("seekDistanceX", &SeekEnemy::seekDistanceX)
        .Field("seekDistanceY", &SeekEnemy::seekDistanceY);
}

void SeekEnemy::Awake() {
    if (!moveComponent) moveComponent = GetComponent<MoveComponent2D>();
}

void SeekEnemy::Start() {
    engine::GameObject* p = CombatPlayerObject();
    player = p ? p->transform() : nullptr;
    PickTarget();
}

void SeekEnemy::PickTarget() {
    engine::Transform* p = player.get();
    if (!p) {
        _target = nullptr;
        return;
    }
    engine::GameObject* enemy = EnemyFinder::GetRandomEnemy(p->position(), {seekDistanceX, seekDistanceY});
    _target = enemy ? enemy->transform() : p;
}

void SeekEnemy::FixedUpdate() {
    engine::Transform* target = _target.get();
    // A lost target costs this step, and steering resumes on the next. Without a player the pick
    // stays null, so the object coasts while picking is retried.
    if (!target) {
        PickTarget();
        return;
    }
    const engine::Vector2 d = engine::Vector2(target->position()) - engine::Vector2(transform()->position());
    // Arrived: choose the next one, but this step still steers along d.
    if (d.magnitude() < 1.0f) PickTarget();
    // Adds to the present vector instead of replacing it, so turns are gradual: acceleration 10
    // with a 0.02 s step adds 0.2 units per second.
    if (MoveComponent2D* m = moveComponent.get())
        m->SetVector(m->vector() + d.normalized() * (acceleration * engine::Time::fixedDeltaTime));
}

}  // namespace kelvane
