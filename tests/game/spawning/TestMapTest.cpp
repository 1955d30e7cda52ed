// The test map as authored: it loads, and a run scene built from it puts chasers on the
// ring from its first seconds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "combat/pools/ObjectPooler.h"
#include "combat/pools/TagLayerUtil.h"
#include "enemies/BossSpawner.h"
#include "enemies/HordeSpawner.h"
#include "enemies/MapData.h"
#include "enemies/MapInitializer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "testkit/game/BattleTest.h"

using namespace kelvane;

namespace {
using TestMapTest = testkit::BattleTest;
}  // namespace

// Checks the map asset's authored values, then runs its horde twice: once from a hand-built pool,
// player and spawner object, and once from the arena scene. Both runs must show four active
// chasers after a few frames. In the hand-built run the references are wired before the first
// frame is stepped, and the map is handed over as the initializer's default map.
TEST_F(TestMapTest, LoadsAndStartsTheHorde) {
    auto* map = engine::AssetDatabase::Load<MapData>("data/maps/TestMap.json");
    ASSERT_NE(map, nullptr);
    // An assertion that stops the test, because the indexing below would read past the end of a
    // shorter list.
    ASSERT_EQ(map->spawnSessions.size(), 3u);
    EXPECT_EQ(map->spawnSessions[0].monsterTag(), "ChaserEnemy");
    EXPECT_TRUE(map->spawnSessions[2].isElite);
    ASSERT_EQ(map->bossSpawns.size(), 1u);
    EXPECT_EQ(map->bossSpawns[0].bossPrefab->tag, "EnemyChampion");
    EXPECT_FLOAT_EQ(map->timeLimit, 120.0f);

    engine::GameObject::Create("Pool")->AddComponent<ObjectPooler>();
    engine::GameObject* player = engine::GameObject::Create("Player");
    auto* spawners = engine::GameObject::Create("Spawners");
    auto* horde = spawners->AddComponent<HordeSpawner>();
    horde->playerTransform = player->transform();
    horde->spawnRadius = 12;
    auto* boss = spawners->AddComponent<BossSpawner>();
    boss->playerTransform = player->transform();
    auto* init = spawners->AddComponent<MapInitializer>();
    init->hordeSpawner = horde;
    init->bossSpawner = boss;
    init->defaultMap = map;
    // Ten frames of 0.02 s make 0.2 s of play, by which time four chasers must be out.
    engine::Runtime::Get().StepFrames(10, 0.02f);
    EXPECT_EQ(horde->CountActiveObjects("ChaserEnemy"), 4);
}

TEST_F(TestMapTest, TheTestArenaRunsTheTestMapsHorde) {
    LoadScene("scenes/TestArena.json");
    testkit::ReachTheFight(0.02f);
    engine::Runtime::Get().StepFrames(3, 0.02f);
    // Without a pooler the lookup is skipped, and the null horde fails the assertion below.
    auto* horde = ObjectPooler::SharedInstance.get() ? engine::GameObject::Find("Spawning")->GetComponent<HordeSpawner>() : nullptr;
    ASSERT_NE(horde, nullptr);
    ASSERT_NE(MapInitializer::mapInUse, nullptr);
    EXPECT_EQ(MapInitializer::mapInUse->path, "data/maps/TestMap.json");
    EXPECT_EQ(horde->CountActiveObjects("ChaserEnemy"), 4);
    const engine::Vector3 p = engine::GameObject::Find("Player")->transform()->position();
    for (auto& r : ObjectPooler::SharedInstance->GetAllPooledObjects("ChaserEnemy")) {
        // Pooled objects not in use are skipped, since their positions say nothing about the ring.
        if (!r->activeInHierarchy()) continue;
        const engine::Vector3 q = r->transform()->position();
        // Measured in the x-y plane, so a chaser may stand 13.8 to 14.2 units from the player.
        EXPECT_NEAR(std::hypot(q.x - p.x, q.y - p.y), 14.0f, 0.2f) << "on the ring, give or take a few frames of chasing";
    }
}
