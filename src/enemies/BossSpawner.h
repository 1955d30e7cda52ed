#pragma once
// Brings each scheduled boss in at its time: optionally clears the field first, places
// the boss at its offset from the player and encloses the player in a fresh arena.
#include <cstdint>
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

class BossSpawner : public engine::Behaviour {
public:
    /// Posted when a boss has arrived; the sender is the boss's object.
    static inline const std::string BossArrivedNotification = "BossSpawner.BossArrivedNotification";

    engine::Ref<engine::Transform> playerTransform;
    /// The arena that encloses the player during a boss fight.
    engine::Ref<engine::GameObject> arenaMonsterPrefab;
    float healthMultiplier = 1.0f;
    int32_t enemyDamage = 1;
    /// Boss special cooldowns are divided by it.
    float cooldownRate = 1.0f;
    engine::Ref<ObjectPooler> OP;

    /// Registers the pools and starts one waiting routine per boss.
    void LoadSpawners(const std::vector<BossSpawn>& spawners);

private:
    engine::Routine BossArrival(BossSpawn boss);
};

}  // namespace kelvane
