#pragma once
// Calls minions in around the player: pooled copies of a template placed at a set
// distance in random directions, one after another. They keep their template's health
// and speed.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "enemies/ai/AISpecial.h"

namespace kelvane {

class AISpawnPrefabNearPlayer : public AISpecial {
public:
    /// The minion template; its name is its pool tag.
    engine::Ref<engine::GameObject> enemyPrefab;
    /// World units from the player.
    float spawnDistanceFromPlayer = 0.0f;
    int32_t numToSpawn = 1;
    /// Seconds between two minions.
    float delayBetweenSpawn = 0.0f;

    void Use(AIComponent* ai, engine::Transform* target) override;

private:
    engine::Routine SpawnAll(engine::Ref<engine::Transform> target) const;
};

}  // namespace kelvane
