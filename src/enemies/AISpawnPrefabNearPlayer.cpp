/*
 * Places pooled copies of a template around the target, one per delay. Use makes sure the pool
 * knows the template by its name and starts SpawnAll on the enemy; SpawnAll then requests each
 * copy by that name and puts it around the target's current position.
 */
#include "enemies/AISpawnPrefabNearPlayer.h"

#include "combat/pools/ObjectPooler.h"
#include "enemies/ai/AIComponent.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(AISpawnPrefabNearPlayer, AISpecial) {
    t.Field("enemyPrefab", &AISpawnPrefabNearPlayer::enemyPrefab)
        .Field("spawnDistanceFromPlayer", &AISpawnPrefabNearPlayer::spawnDistanceFromPlayer)
        .Field("numToSpawn", &AISpawnPrefabNearPlayer::numToSpawn)
        .Field("delayBetweenSpawn", &AISpawnPrefabNearPlayer::delayBetweenSpawn);
}

void AISpawnPrefabNearPlayer::Use(AIComponent* ai, engine::Transform* target) {
    ObjectPooler* pool = ObjectPooler::SharedInstance.get();
    engine::GameObject* tpl = enemyPrefab.get();
    if (!ai || !target || !pool || !tpl) return;
    // Registering again is harmless: a pool keeps its first registration.
    pool->AddObject(tpl->name, tpl, 10, true);
    ai->StartCoroutine(SpawnAll(target));
}

engine::Routine AISpawnPrefabNearPlayer::SpawnAll(engine::Ref<engine::Transform> target) const {
    for (int32_t i = 0; i < numToSpawn; ++i) {
        ObjectPooler* pool = ObjectPooler::SharedInstance.get();
        engine::GameObject* tpl = enemyPrefab.get();
        engine::Transform* player = target.get();
        // All three are fetched anew each round, since any may vanish during a delay; losing one
        // cancels the remaining minions.
        if (!pool || !tpl || !player) co_return;
        // When the pool has nothing to give, this minion is skipped and not made up for later.
        if (engine::GameObject* minion = pool->GetPooledObject(tpl->name)) {
            // Unit length puts each minion at exactly the set distance: a draw of (-0.5, 0)
            // becomes (-1, 0), which at distance 6 is 6 units to the player's left.
            const engine::Vector3 dir =
                engine::Vector3(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f), 0).normalized();
            minion->transform()->SetPosition(player->position() + dir * spawnDistanceFromPlayer);
            // Activated only once placed, so it does not appear where it was last used.
            minion->SetActive(true);
        }
        co_await engine::WaitForSeconds(delayBetweenSpawn);
    }
}

}  // namespace kelvane
