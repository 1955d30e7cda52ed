/*
 * Start registers the prefab with the shared pool under the prefab's own name, and Spawn later
 * asks for copies by that name, so the name must stay the same in between.
 */
#include "combat/SpawnPrefabFromObjectPool.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(SpawnPrefabFromObjectPool, engine::Behaviour) {
    t.Field("prefab", &SpawnPrefabFromObjectPool::prefab)
        .Field("amountToInitInObjPool", &SpawnPrefabFromObjectPool::amountToInitInObjPool, engine::FieldRange::Between(0, 4096))
        .Method("Spawn", &SpawnPrefabFromObjectPool::Spawn);
}

void SpawnPrefabFromObjectPool::Start() {
    OP = ObjectPooler::SharedInstance;
    if (!OP) {
        engine::Log::Error("SpawnPrefabFromObjectPool: there is no object pool on {}", gameObject()->name);
        return;
    }
    if (!prefab) {
        engine::Log::Error("SpawnPrefabFromObjectPool: {} has no prefab", gameObject()->name);
        return;
    }
    OP->AddObject(prefab->name, prefab.get(), amountToInitInObjPool, true);
    isInitialized = true;
}

void SpawnPrefabFromObjectPool::Spawn() {
    // A Start that found no pool or no prefab leaves isInitialized false, so later calls end here
    // quietly; the error was logged once, in Start.
    if (!isInitialized || !OP || !prefab) return;
    engine::GameObject* go = OP->GetPooledObject(prefab->name);
    if (!go) return;
    go->transform()->SetPosition(transform()->position());
    go->SetActive(true);
}

}  // namespace kelvane
