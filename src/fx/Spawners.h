#pragma once
// Spawners for props and effects, all through the shared pools: a few copies when the
// object starts, a copy at intervals, and one at every point a tagged collision touches.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace kelvane {

class ObjectPooler;

/// On its first frame registers a pool of amountToInitInObjPool copies of prefab and
/// spawns amountToSpawn of them at its position.
class SpawnPrefabOnStart : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> prefab;
    int32_t amountToInitInObjPool = 1;
    int32_t amountToSpawn = 1;
    engine::Ref<ObjectPooler> OP;

    void Start() override;
    /// Places a copy at this position and activates it.
    void Spawn();
};

/// Drops a copy of prefab at its position on its first frame and then every timeToDrop
/// seconds of scaled time.
class DropPrefabOverTime : public engine::Behaviour {
public:
    float timeToDrop = 1.0f;
    engine::Ref<engine::GameObject> prefab;
    engine::Ref<ObjectPooler> OP;

    void Start() override;
    void OnDestroy() override { CancelInvoke(); }

private:
    void Drop();
};

/// When a collision begins with an object whose tag contains hitTag, places a copy from
/// the pool tagged objPoolTag at every contact point.
class SpawnOnCollision : public engine::Behaviour {
public:
    std::string hitTag;
    std::string objPoolTag;
    engine::Ref<engine::GameObject> lastImpactFX;
    engine::Ref<ObjectPooler> OP;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace kelvane
