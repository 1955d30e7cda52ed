/*
 * Spawns enemies from timed sessions. LoadSpawners starts a routine per session, which registers
 * the pool, puts its copy into activeSpawners at the start time and removes it after the duration.
 * Update counts down the timer of each listed session and calls Spawn for a batch when it runs
 * out. The multipliers are read at each spawn, so a change during the run affects later enemies
 * only.
 */
#include "enemies/HordeSpawner.h"

#include <algorithm>
#include <cmath>

#include "combat/Health.h"
#include "combat/pools/ObjectPooler.h"
#include "enemies/ai/AIComponent.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(HordeSpawner, engine::Behaviour) {
    t.Field("playerTransform", &HordeSpawner::playerTransform)
        .Field("spawnRadius", &HordeSpawner::spawnRadius, engine::FieldRange::AtLeast(0))
        .Field("spawnRateMulitplier", &HordeSpawner::spawnRateMulitplier)
        .Field("healthMultiplier", &HordeSpawner::healthMultiplier)
        .Field("eliteHealthMultiplier", &HordeSpawner::eliteHealthMultiplier)
        .Field("enemyDamage", &HordeSpawner::enemyDamage)
        .Field("eliteDamage", &HordeSpawner::eliteDamage)
        .Field("speedMultiplier", &HordeSpawner::speedMultiplier)
        .Field("eliteSpeedMultiplier", &HordeSpawner::eliteSpeedMultiplier);
}

void HordeSpawner::LoadSpawners(const std::vector<SpawnSession>& spawnSessions) {
    OP = ObjectPooler::SharedInstance;
    // The copy is shared by the routine and the active list; its timer runs there and leaves the
    // caller's data untouched.
    for (const SpawnSession& s : spawnSessions) StartCoroutine(SessionLifeCycle(std::make_shared<SpawnSession>(s)));
}

engine::Routine HordeSpawner::SessionLifeCycle(std::shared_ptr<SpawnSession> session) {
    const std::string tag = session->monsterTag();
    if (ObjectPooler* op = OP.get()) {
        // Elites come a few at a time; the pool grows if more are needed at once.
        op->AddObject(tag, session->monsterPrefab.get(), session->isElite ? 1 : 1000, true);
    } else {
        engine::Log::Error("HordeSpawner: no object pool to register '{}' in", tag);
    }
    co_await engine::WaitForSeconds(session->startTime);
    // Starting at zero makes the first batch due on the first Update with a positive time step,
    // not one cooldown later.
    session->timer = 0.0f;
    activeSpawners.push_back(session);
    co_await engine::WaitForSeconds(session->duration);
    // Compares pointers, so of two copies of the same session each routine removes its own.
    auto it = std::find(activeSpawners.begin(), activeSpawners.end(), session);
    if (it != activeSpawners.end()) activeSpawners.erase(it);
}

void HordeSpawner::Update() {
    const float dt = engine::Time::deltaTime;
    for (size_t i = 0; i < activeSpawners.size(); ++i) {
        SpawnSession& s = *activeSpawners[i];
        s.timer -= dt;
        if (s.timer < 0.0f) {
            const std::string tag = s.monsterTag();
            // Counted once per batch: a batch may carry the count past the maximum.
            if (CountActiveObjects(tag) < s.maximum) {
                // Rounded down: 1.5 times 3 gives 4 enemies, while 0.5 times 1 gives none.
                const int n = static_cast<int>(std::floor(spawnRateMulitplier * static_cast<float>(s.numPerSpawn)));
                for (int k = 0; k < n; ++k) Spawn(tag, s.HP, s.isElite);
            }
            // Adding the cooldown keeps the overshoot: a timer at -0.02 with a cooldown of 0.5
            // goes to 0.48, so the average pace holds. It is added even when the maximum blocked
            // the batch, so a full session looks again one cooldown later. Each session drops at
            // most one batch per frame.
            s.timer += s.spawnCooldown;
        }
    }
}

void HordeSpawner::Spawn(const std::string& objectPoolTag, int32_t HP, bool isElite) {
    ObjectPooler* op = OP.get();
    // Lets Spawn work before LoadSpawners has taken the pool.
    if (!op) op = ObjectPooler::SharedInstance.get();
    if (!op) return;
    engine::GameObject* enemy = op->GetPooledObject(objectPoolTag);
    if (!enemy) return;

    const engine::Vector2 p = engine::Random::insideUnitCircle();
    const float len = p.magnitude();
    // Stretches the random point to the rim: (0.3, 0.4) has length 0.5 and becomes (0.6, 0.8),
    // which at radius 10 is an offset of (6, 8). The threshold avoids dividing by nearly zero.
    const engine::Vector2 dir = len > 1e-5f ? engine::Vector2(p.x / len, p.y / len) : engine::Vector2(0, 0);
    engine::Vector3 centre;
    if (engine::Transform* player = playerTransform.get()) centre = player->position();
    enemy->transform()->SetPosition({centre.x + dir.x * spawnRadius, centre.y + dir.y * spawnRadius, centre.z});

    if (Health* h = enemy->GetComponent<Health>())
        h->SetMaxHP(static_cast<int32_t>(std::floor((isElite ? eliteHealthMultiplier : healthMultiplier) * static_cast<float>(HP))));
    if (AIComponent* ai = enemy->GetComponent<AIComponent>()) {
        ai->damageToPlayer = isElite ? eliteDamage : enemyDamage;
        const float m = isElite ? eliteSpeedMultiplier : speedMultiplier;
        // Computed from the base values, because pooled enemies are reused: a base of 2 at 1.5
        // gives 3 every time instead of growing with each use.
        ai->maxMoveSpeed = ai->baseMaxMoveSpeed * m;
        ai->acceleration = ai->baseAcceleration * m;
    }
    // Health refills to the new maximum as it is enabled.
    enemy->SetActive(true);
}

// Counts by pool name, so sessions with the same monster share one count, each comparing it with
// its own maximum.
int HordeSpawner::CountActiveObjects(const std::string& objectPoolTag) {
    ObjectPooler* op = OP.get();
    if (!op) op = ObjectPooler::SharedInstance.get();
    if (!op) return 0;
    return op->CountActive(objectPoolTag);
}

}  // namespace kelvane
