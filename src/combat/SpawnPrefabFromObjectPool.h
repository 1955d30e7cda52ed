#pragma once
// Registers its template with the shared pool on its first frame, then spawns copies of
// it at this object's position when a scene event calls Spawn.
#include <cstdint>

#include "combat/pools/ObjectPooler.h"
#include "engine/core/Component.h"

namespace kelvane {

class SpawnPrefabFromObjectPool : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> prefab;
    int32_t amountToInitInObjPool = 0;
    /// False until the pool is registered.
    bool isInitialized = false;
    engine::Ref<ObjectPooler> OP;

    void Start() override;
    /// Takes a copy by the template's name, moves it here (rotation untouched) and
    /// activates it; does nothing before registration.
    void Spawn();
};

}  // namespace kelvane
