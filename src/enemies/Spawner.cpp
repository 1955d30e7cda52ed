/*
 * Start registers the template with the shared pool under its own name, and Spawn later draws
 * copies by that name, places one at each point and pushes it outwards.
 */
#include "enemies/Spawner.h"

#include "combat/pools/ObjectPooler.h"
#include "enemies/movement/MoveComponent2D.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(Spawner, engine::Behaviour) {
    t.Field("initialSpeed", &Spawner::initialSpeed)
        .Field("spawnedObject", &Spawner::spawnedObject)
        .Field("spawnPoints", &Spawner::spawnPoints)
        .Method("Spawn", &Spawner::Spawn);
}

ENGINE_TYPE(Spawn, engine::Behaviour) { t.Field("player", &Spawn::player); }

void Spawner::Start() {
    OP = ObjectPooler::SharedInstance;
    if (ObjectPooler* op = OP.get())
        if (engine::GameObject* obj = spawnedObject.get()) op->AddObject(obj->name, obj, 100, true);
}

void Spawner::Spawn() {
    ObjectPooler* op = OP.get();
    engine::GameObject* tpl = spawnedObject.get();
    // Without a pooler, which only Start fetches, or without a template, the call does nothing.
    if (!op || !tpl) return;
    const engine::Vector3 from = transform()->position();
    for (auto& pointRef : spawnPoints) {
        engine::Transform* point = pointRef.get();
        if (!point) continue;
        engine::GameObject* copy = op->GetPooledObject(tpl->name);
        // A pool that yields no copy costs only this point; the later ones are still tried.
        if (!copy) continue;
        // Placed before activation, so code that runs on enabling already sees the final position.
        copy->transform()->SetPosition(point->position());
        copy->SetActive(true);
        if (MoveComponent2D* mover = copy->GetComponent<MoveComponent2D>()) {
            const engine::Vector3 at = copy->transform()->position();
            // Only the direction counts, not the distance: a point at offset (3, 4) with
            // initialSpeed 10 gives the velocity (6, 8).
            const engine::Vector2 away = engine::Vector2(at.x - from.x, at.y - from.y).normalized();
            mover->SetVector(away * initialSpeed);
        }
    }
}

}  // namespace kelvane
