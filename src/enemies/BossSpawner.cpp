/*
 * Runs one coroutine per scheduled boss, which waits, optionally clears the field, then sets up a
 * pooled boss and an arena around the player. LoadSpawners registers the pools first, under the
 * prefabs' names, and the arrival asks for the boss by the same name. The multipliers are read at
 * the arrival, not at the load, so changes made in between still count.
 */
#include "enemies/BossSpawner.h"

#include <cmath>

#include "combat/Health.h"
#include "combat/pools/ObjectPooler.h"
#include "core/NotificationExtensions.h"
#include "enemies/BossEntrance.h"
#include "enemies/ai/AIComponent.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(BossSpawner, engine::Behaviour) {
    t.Field("playerTransform", &BossSpawner::playerTransform)
        .Field("arenaMonsterPrefab", &BossSpawner::arenaMonsterPrefab)
        .Field("healthMultiplier", &BossSpawner::healthMultiplier)
        .Field("enemyDamage", &BossSpawner::enemyDamage)
        .Field("cooldownRate", &BossSpawner::cooldownRate, engine::FieldRange::AtLeast(0));
}

void BossSpawner::LoadSpawners(const std::vector<BossSpawn>& spawners) {
    OP = ObjectPooler::SharedInstance;
    ObjectPooler* op = OP.get();
    if (!op) engine::Log::Error("BossSpawner: no object pool to register the bosses in");
    // Without a pool the routines still start; their arrivals can then clear the field and place
    // the arena, but bring no boss.
    if (op) {
        if (engine::GameObject* arena = arenaMonsterPrefab.get()) op->AddObject(arena->name, arena, 1, true);
    }
    for (const BossSpawn& b : spawners) {
        if (op) {
            if (engine::GameObject* boss = b.bossPrefab.get()) op->AddObject(boss->name, boss, 1, true);
        }
        StartCoroutine(BossArrival(b));
    }
}

// Takes the entry by value, since the routine is still waiting after LoadSpawners has returned and
// the caller's list may be gone.
engine::Routine BossSpawner::BossArrival(BossSpawn b) {
    co_await engine::WaitForSeconds(b.timeToSpawn);
    // Clearing comes before the boss is activated, so the arriving boss is not among those killed.
    if (b.killAllOnSpawn) {
        // Exactly "Enemy": champions stay.
        for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag("Enemy")) {
            if (!g->activeInHierarchy()) continue;
            if (Health* h = g->GetComponent<Health>()) h->AutoKill(true);
        }
    }
    engine::Vector3 centre;
    if (engine::Transform* player = playerTransform.get()) centre = player->position();

    ObjectPooler* op = OP.get();
    engine::GameObject* bossPrefab = b.bossPrefab.get();
    engine::GameObject* boss = (op && bossPrefab) ? op->GetPooledObject(bossPrefab->name) : nullptr;
    if (boss) {
        // Position, health and damage are set while the boss is still inactive, so it never
        // appears with the values of an earlier use.
        boss->transform()->SetPosition(centre + b.spawnPosition);
        if (Health* h = boss->GetComponent<Health>())
            h->SetMaxHP(static_cast<int32_t>(std::floor(healthMultiplier * static_cast<float>(b.maxHP))));
        // A cooldown of 6 s at a rate of 1.5 becomes 4 s; the same object taken again goes from 4
        // s to about 2.7 s.
        if (AIComponent* ai = boss->GetComponent<AIComponent>()) {
            ai->damageToPlayer = enemyDamage;
            // A reused boss is divided again: later endless cycles hit harder.
            ai->specialCooldown = ai->specialCooldown / cooldownRate;
        }
        boss->SetActive(true);
        if (BossEntrance* entrance = boss->GetComponent<BossEntrance>()) entrance->Enter();
        // The HUD announces it and follows its health.
        PostNotification(boss, BossArrivedNotification);
    }
    // Independent of the boss: the arena is placed even when the pool gave none, around the same
    // centre read above.
    if (!b.dontSpawnArena) {
        if (engine::GameObject* arenaPrefab = arenaMonsterPrefab.get()) {
            // Created anew at every arrival, never taken from its pool.
            if (engine::GameObject* arena = engine::Instantiate(arenaPrefab, centre, 0.0f)) arena->SetActive(true);
        }
    }
}

}  // namespace kelvane
