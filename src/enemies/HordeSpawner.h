#pragma once
// Keeps the horde topped up: every active spawn session drops a batch of pooled enemies
// on a circle around the player at its cooldown, while that enemy's live count is below
// the session's maximum.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "enemies/MapData.h"

namespace engine {
class Transform;
}

namespace kelvane {

class ObjectPooler;

class HordeSpawner : public engine::Behaviour {
public:
    /// Centre of the spawn circle.
    engine::Ref<engine::Transform> playerTransform;
    /// Radius of the spawn circle, world units.
    float spawnRadius = 0.0f;
    /// Batch-size multiplier.
    float spawnRateMulitplier = 1.0f;
    float healthMultiplier = 1.0f;
    float eliteHealthMultiplier = 1.0f;
    /// Contact damage given to normal enemies and to elites.
    int32_t enemyDamage = 1;
    int32_t eliteDamage = 1;
    /// Applied to the base speed and acceleration.
    float speedMultiplier = 1.0f;
    float eliteSpeedMultiplier = 1.0f;
    /// Sessions currently active. Each load makes its own running copy of the session,
    /// so a session loaded again runs beside the older one with its own countdown.
    std::vector<std::shared_ptr<SpawnSession>> activeSpawners;
    engine::Ref<ObjectPooler> OP;

    /// Takes the pool and starts one life-cycle routine per session.
    void LoadSpawners(const std::vector<SpawnSession>& spawnSessions);
    /// Places one pooled enemy on the spawn circle.
    void Spawn(const std::string& objectPoolTag, int32_t HP, bool isElite);
    /// Copies of that pool active in the hierarchy.
    int CountActiveObjects(const std::string& objectPoolTag);

    void Update() override;

private:
    engine::Routine SessionLifeCycle(std::shared_ptr<SpawnSession> session);
};

}  // namespace kelvane
