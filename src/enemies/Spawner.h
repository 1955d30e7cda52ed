#pragma once
// Emits pooled objects from fixed points, each pushed away from the spawner
// (an enemy's spawning special, scene events).
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace kelvane {

class ObjectPooler;

class Spawner : public engine::Behaviour {
public:
    float initialSpeed = 0.0f;
    /// Template of what is emitted; its name is the pool tag.
    engine::Ref<engine::GameObject> spawnedObject;
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    engine::Ref<ObjectPooler> OP;

    void Start() override;
    /// One object per spawn point, in order.
    void Spawn();
};

/// Marks a spawn site; carries the player and does nothing itself.
class Spawn : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> player;
};

}  // namespace kelvane
