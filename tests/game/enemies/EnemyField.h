#pragma once
// A headless fight for enemy tests: the shared pool with the drops a run scene pools,
// a player with twenty hearts standing at the origin, the steering and movement
// systems, a horde spawner that places enemies on a ring of nine units, and a pause
// controller for hit stops.
#include <cmath>
#include <string>
#include <utility>

#include "combat/pools/ObjectPooler.h"
#include "combat/pools/TagLayerUtil.h"
#include "core/PauseController.h"
#include "enemies/HordeSpawner.h"
#include "enemies/ai/AIController.h"
#include "enemies/movement/MoveSystem2D.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "player/PlayerHealth.h"
#include "testkit/game/GameTest.h"

namespace kelvane::testkit {

using engine::AssetDatabase;
using engine::GameObject;
using engine::Runtime;
using engine::Vector3;

constexpr float kDt = 0.02f;

class EnemyField : public kelvane::testkit::GameTest {
public:
    EnemyField() : GameTest(Options{.seed = 5, .devices = {}, .settings = true}) {}

protected:
    void SetUp() override {
        GameTest::SetUp();
        if (HasFatalFailure()) return;
        GameObject* services = GameObject::Create("Services");
        services->SetActive(false);  // the pool's items are set before it wakes
        pool = services->AddComponent<ObjectPooler>();
        // Damage numbers and the drops, as a run scene pools them.
        for (auto [tag, path] : {std::pair{"DamageNumber", "templates/projectiles/DamageNumber.json"},
                                 {"Gem", "templates/pickups/Gem.json"}, {"Heart", "templates/pickups/Heart.json"},
                                 {"SoulHeart", "templates/pickups/SoulHeart.json"},
                                 {"Chest", "templates/pickups/Chest.json"}}) {
            ObjectPoolItem item;
            item.tag = tag;
            item.objectToPool = AssetDatabase::LoadTemplate(path);
            item.amountToPool = 8;
            pool->itemsToPool.push_back(item);
        }
        services->SetActive(true);

        player = GameObject::Create("Player");
        player->tag = "Player";
        player->layer = TagLayerUtil::Player;
        auto* body = player->AddComponent<engine::Rigidbody2D>();
        body->bodyType = engine::RigidbodyType2D::Kinematic;
        player->AddComponent<engine::CircleCollider2D>()->radius = 0.35f;
        hearts = player->AddComponent<Player::PlayerHealth>();
        hearts->SetBaseMaxHP(20);

        GameObject* systems = GameObject::Create("Systems");
        auto* ai = systems->AddComponent<AIController>();
        ai->followTransform = player->transform();
        ai->flockDistance = 0.9f;
        systems->AddComponent<MoveSystem2D>();
        horde = systems->AddComponent<HordeSpawner>();
        horde->playerTransform = player->transform();
        horde->spawnRadius = 9;
        systems->AddComponent<PauseController>();
        Step(1);
    }
    static void Step(int frames) { Runtime::Get().StepFrames(frames, kDt); }
    static void StepSeconds(float s) { Step(static_cast<int>(std::lround(s / kDt))); }

    float Distance(GameObject* g) const {
        return Vector3::Distance(g->transform()->position(), player->transform()->position());
    }
    int Active(const std::string& tag) { return horde->CountActiveObjects(tag); }
    GameObject* ActiveCopy(const std::string& tag) {
        for (auto& r : pool->GetAllPooledObjects(tag))
            if (r.get() && r->activeInHierarchy()) return r.get();
        return nullptr;
    }

    struct Spawned {
        GameObject* tpl = nullptr;
        GameObject* enemy = nullptr;
        /// Copies in the kind's pool before the spawn.
        size_t pooled = 0;
    };
    /// Pools two copies of the kind at path, mends the player and lets the horde put one
    /// on its ring with hp and the elite mark; enemy is null when none came out.
    Spawned SpawnOnRing(const std::string& path, int hp, bool elite) {
        Spawned s;
        s.tpl = AssetDatabase::LoadTemplate(path);
        if (!s.tpl) {
            ADD_FAILURE() << "no template " << path;
            return s;
        }
        pool->AddObject(s.tpl->name, s.tpl, 2, true);
        s.pooled = pool->GetAllPooledObjects(s.tpl->name).size();
        hearts->SetHP(hearts->maxHP());
        horde->Spawn(s.tpl->name, hp, elite);
        s.enemy = ActiveCopy(s.tpl->name);
        if (!s.enemy) return s;
        EXPECT_EQ(s.enemy->GetComponent<Health>()->HP, hp);
        EXPECT_NEAR(Distance(s.enemy), 9, 1e-3) << "placed on the ring";
        return s;
    }
    /// Spawning the kind again takes a copy back from its pool instead of growing it.
    void ExpectCopiesReused(const Spawned& s, int hp, bool elite) {
        horde->Spawn(s.tpl->name, hp, elite);
        EXPECT_EQ(pool->GetAllPooledObjects(s.tpl->name).size(), s.pooled) << "the pool was enough: copies are reused";
    }
    /// Switches off every pooled copy but the damage numbers: minions, shots and drops.
    void ClearField() {
        for (auto& [tag, list] : pool->pooledObjectsDictionary)
            for (auto& r : list)
                if (r.get() && r->activeSelf() && tag != "DamageNumber") r->SetActive(false);
    }

    ObjectPooler* pool = nullptr;
    GameObject* player = nullptr;
    Player::PlayerHealth* hearts = nullptr;
    HordeSpawner* horde = nullptr;
};

}  // namespace kelvane::testkit
