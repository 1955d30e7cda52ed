/*
 * Builds a small spawning scene and gives the tests the means to fill it, run it and count what is
 * out. SetUp creates the pool, the player, one object holding both spawners, and inactive-scene
 * templates whose names double as pool keys. A test describes its sessions with Session, loads
 * them into a spawner and advances time with Step; spawned copies are then found through the pool
 * by template name. Four steps make one second. DeathCounter listens on the shared notification
 * center for as long as it lives.
 */
#pragma once
// A run scene in miniature: the pool, a player, the horde and boss spawners and a few
// enemy templates, stepped in quarter-second frames (exact in binary, so the cooldown
// arithmetic lands on known frames).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "combat/Health.h"
#include "combat/pools/ObjectPooler.h"
#include "core/NotificationCenter.h"
#include "enemies/ai/AIComponent.h"
#include "enemies/BossSpawner.h"
#include "enemies/HordeSpawner.h"
#include "enemies/MapData.h"
#include "enemies/MapInitializer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "testkit/game/GameTest.h"

namespace spawn_test {

using engine::GameObject;
using engine::Vector3;

class SpawnFixture : public kelvane::testkit::GameTest {
public:
    // The fixed seed is there to make random placement repeatable. Tests still check the distance
    // from the player rather than exact spots on the ring.
    SpawnFixture() : GameTest(Options{.seed = 7, .devices = {}, .settings = false}) {}

protected:
    static constexpr float kDt = 0.25f;

    // Some tests call this again in the middle of their body to start afresh. The pointers below
    // are then replaced, so anything taken from them earlier must be fetched anew.
    void SetUp() override {
        GameTest::SetUp();
        pool = GameObject::Create("Pool")->AddComponent<kelvane::ObjectPooler>();
        player = GameObject::Create("Player");
        player->tag = "Player";
        // Kept away from the origin, so that a spawner measuring from (0, 0) instead of the player
        // gives wrong positions in the tests.
        player->transform()->SetPosition({3, 4, 0});
        GameObject* spawners = GameObject::Create("Spawners");
        horde = spawners->AddComponent<kelvane::HordeSpawner>();
        horde->playerTransform = player->transform();
        horde->spawnRadius = 10;
        boss = spawners->AddComponent<kelvane::BossSpawner>();
        boss->playerTransform = player->transform();
        bat = MakeEnemy("Bat", "Enemy", 5, 2, 4);
        elite = MakeEnemy("EliteBat", "Enemy", 8, 3, 6);
        bossTpl = MakeEnemy("Ogre", "EnemyChampion", 100, 1, 1);
        bossTpl->GetComponent<kelvane::AIComponent>()->specialCooldown = 6;
        arena = GameObject::Create("Arena", engine::Runtime::Get().templateScene());
        // Runs one frame before the test body, so the components have been through a first update
        // when sessions are loaded.
        Step(1);
    }
    // Makes a template, not a live enemy: tests see only its pooled copies. The name must be
    // unique because pools are looked up by it. Speeds go into the base fields, which the horde's
    // multipliers are applied to.
    static GameObject* MakeEnemy(const std::string& name, const std::string& tag, int hp, float speed, float accel) {
        GameObject* t = GameObject::Create(name, engine::Runtime::Get().templateScene());
        t->tag = tag;
        t->AddComponent<kelvane::Health>()->_maxHP = hp;
        auto* ai = t->AddComponent<kelvane::AIComponent>();
        ai->baseMaxMoveSpeed = speed;
        ai->baseAcceleration = accel;
        return t;
    }
    // The health given here, not the template's, is what the multipliers work on. Times are in
    // seconds, best kept to multiples of 0.25 so that they fall on a frame.
    static kelvane::SpawnSession Session(GameObject* monster, int hp, int maximum, int perSpawn, float cooldown,
                                         float start, float duration, bool isElite = false) {
        kelvane::SpawnSession s;
        s.monsterPrefab = monster;
        s.HP = hp;
        s.maximum = maximum;
        s.numPerSpawn = perSpawn;
        s.spawnCooldown = cooldown;
        s.startTime = start;
        s.duration = duration;
        s.isElite = isElite;
        return s;
    }
    static void Step(int frames) { engine::Runtime::Get().StepFrames(frames, kDt); }

    int Active(GameObject* tpl) { return horde->CountActiveObjects(tpl->name); }
    // Deactivates n active copies, as deaths would.
    void Kill(GameObject* tpl, int n) {
        for (auto& r : pool->GetAllPooledObjects(tpl->name))
            if (n > 0 && r.get() && r->activeInHierarchy()) {
                r->SetActive(false);
                --n;
            }
    }
    // Measured in the plane; z is ignored.
    float DistanceToPlayer(GameObject* g) const {
        Vector3 a = g->transform()->position(), p = player->transform()->position();
        return std::hypot(a.x - p.x, a.y - p.y);
    }

    kelvane::ObjectPooler* pool = nullptr;
    GameObject* player = nullptr;
    kelvane::HordeSpawner* horde = nullptr;
    kelvane::BossSpawner* boss = nullptr;
    GameObject* bat = nullptr;
    GameObject* elite = nullptr;
    GameObject* bossTpl = nullptr;
    GameObject* arena = nullptr;
};

/// Counts "Health.DeathEvent" posts while alive.
class DeathCounter {
public:
    DeathCounter() {
        kelvane::NotificationCenter::instance().AddObserver(Handler(), kelvane::Health::DeathEvent);
    }
    // The handler holds a pointer to this counter, so it must be removed before the counter goes,
    // or a later death would call into a destroyed object.
    ~DeathCounter() { kelvane::NotificationCenter::instance().RemoveObserver(Handler(), kelvane::Health::DeathEvent); }
    int count = 0;

private:
    // Adding and removing both build their handler here, with the same owner and event, so that
    // the removal matches the registration.
    kelvane::NotificationCenter::Handler Handler() {
        return kelvane::NotificationCenter::Handler(this, [this](engine::Object*, kelvane::NotificationArg) { ++count; });
    }
};

}  // namespace spawn_test
