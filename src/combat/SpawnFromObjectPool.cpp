/*
 * Takes an object from the shared pool by tag, places it here and activates it, leaving its
 * rotation as the pool gave it.
 */
#include "combat/SpawnFromObjectPool.h"

#include "combat/pools/ObjectPooler.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(SpawnFromObjectPool, engine::Behaviour) { t.Method("Spawn", &SpawnFromObjectPool::Spawn); }

void SpawnFromObjectPool::Spawn(const std::string& objectPoolTag) {
    ObjectPooler* pool = ObjectPooler::SharedInstance.get();
    if (!pool) {
        engine::Log::Error("SpawnFromObjectPool: there is no object pool to spawn '{}' from", objectPoolTag);
        return;
    }
    engine::GameObject* go = pool->GetPooledObject(objectPoolTag);
    if (!go) return;
    // Moved before activation, so OnEnable handlers such as WorldTextPopup's start from the final
    // position.
    go->transform()->SetPosition(transform()->position());
    go->SetActive(true);
}

}  // namespace kelvane
