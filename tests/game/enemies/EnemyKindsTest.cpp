// The night map's enemy kinds as authored, in a headless fight: each comes from its
// pool, closes in, hurts the player, dies and goes back to its pool; the spitter's orb
// flies and costs a heart. The night map's schedule puts the right kinds on the ring
// at the right times.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "combat/pools/DamageType.h"
#include "combat/Health.h"
#include "combat/pools/ObjectPooler.h"
#include "combat/pools/TagLayerUtil.h"
#include "core/NotificationCenter.h"
#include "enemies/ai/AIComponent.h"
#include "enemies/ai/AIController.h"
#include "enemies/BossSpawner.h"
#include "enemies/HordeSpawner.h"
#include "enemies/MapData.h"
#include "enemies/MapInitializer.h"
#include "enemies/movement/MoveSystem2D.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "player/PlayerHealth.h"
#include "EnemyField.h"

namespace kelvane {
namespace {
using engine::AssetDatabase;
using engine::GameObject;
using engine::Runtime;
using engine::Vector3;

using testkit::kDt;
using EnemyKindsTest = testkit::EnemyField;

// Puts the authored enemy templates through a fight, then plays two map schedules against the
// clock. The kind tests spawn straight from the horde spawner and follow one enemy or shot at a
// time in steps of 0.02 s. The map tests hand the same spawner, together with a boss spawner, to a
// map initializer and count the active copies under each pool tag. There the steering is off and
// the player can't be hurt, so the schedule alone sets the numbers. RunTo keeps its own elapsed
// time, so a test must ask for rising times.
struct Kind {
    const char* path;
    int hp;
    bool elite;
    const char* drop;  // one of the pickups it leaves
};

TEST_F(EnemyKindsTest, EachKindComesFromItsPoolClosesInHurtsThePlayerAndGoesBack) {
    // Set up before the first spawn, so an error logged at any point in the loop is counted at the
    // end.
    engine::LogCapture log;
    const Kind kinds[] = {
        {"templates/ChaserEnemy.json", 10, false, nullptr},      {"templates/enemies/Swarmer.json", 8, false, "Gem"},
        {"templates/enemies/Tank.json", 90, false, "Gem"},       {"templates/enemies/Ranged.json", 16, false, "Gem"},
        {"templates/enemies/Elite.json", 400, true, "Chest"},    {"templates/enemies/Boss.json", 6000, false, "SoulHeart"},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.path);
        const Spawned spawned = SpawnOnRing(k.path, k.hp, k.elite);
        GameObject* e = spawned.enemy;
        ASSERT_NE(e, nullptr);
        auto* health = e->GetComponent<Health>();
        // The enemy starts nine units out, so it has to gain more than 0.2 units in this second.
        StepSeconds(1);
        EXPECT_LT(Distance(e), 8.8f) << "closes in";

        const int before = hearts->hp();
        // The loop stops at the first lost heart or after 1500 × 0.02 = 30 s. It steps frame by
        // frame because the kinds differ in how soon they reach the player.
        for (int i = 0; i < 1500 && hearts->hp() == before; ++i) Step(1);
        EXPECT_LT(hearts->hp(), before) << "it hurts the player within 30 s";

        // Taken before the killing blow, so the drop can be compared with the very spot of the
        // death.
        const Vector3 diedAt = e->transform()->position();
        // Damage equal to the health it spawned with kills it in one hit. No frame is stepped
        // before the checks, so the return to the pool and the drop must happen within this call.
        health->TakeDamage(DamageType::Bullet, k.hp, 1);
        EXPECT_FALSE(e->activeInHierarchy()) << "dead and back in its pool";
        if (k.drop) {
            GameObject* drop = ActiveCopy(k.drop);
            ASSERT_NE(drop, nullptr) << "it leaves " << k.drop;
            EXPECT_LT(Vector3::Distance(drop->transform()->position(), diedAt), 0.01f);
        }
        // The pool must still have the size it had before the first spawn, which only holds if a
        // copy was taken back.
        ExpectCopiesReused(spawned, k.hp, k.elite);
        ClearField();  // for the next kind, the summoned swarmers and shots included
        StepSeconds(1.2f);  // out of the player's invincibility
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// The spitter's own stopping distance is checked first, because the search for its shot depends on
// it: it stands more than 5.5 units away, so an orb beyond 5 units has just left it.
TEST_F(EnemyKindsTest, TheSpitterStopsAtRangeAndItsOrbCostsAHeartThenReturns) {
    GameObject* tpl = AssetDatabase::LoadTemplate("templates/enemies/Ranged.json");
    ASSERT_NE(tpl, nullptr);
    // The pool is filled under the template's name, and the spawner and ActiveCopy find the enemy
    // by that same tag.
    pool->AddObject(tpl->name, tpl, 2, true);
    horde->Spawn(tpl->name, 16, false);
    GameObject* spitter = ActiveCopy("Ranged");
    ASSERT_NE(spitter, nullptr);
    StepSeconds(6);
    EXPECT_GT(Distance(spitter), 5.5f) << "it keeps its distance";
    EXPECT_LT(Distance(spitter), 7.2f) << "but comes into range";
    ASSERT_FALSE(pool->GetAllPooledObjects("EnemyBullet").empty()) << "the spitter registered its shots";

    GameObject* orb = nullptr;
    // Wait for a fresh shot, just out of the muzzle.
    for (int i = 0; i < 300 && !orb; ++i) {
        Step(1);
        for (auto& r : pool->GetAllPooledObjects("EnemyBullet"))
            if (r.get() && r->activeInHierarchy() && Distance(r.get()) > 5) orb = r.get();
    }
    // The search gives up after 300 steps, six seconds of play.
    ASSERT_NE(orb, nullptr) << "it fires";
    // Only this shot may reach the player.
    for (auto& r : pool->GetAllPooledObjects("EnemyBullet"))
        if (r.get() != orb) r->SetActive(false);
    // An earlier shot may have hit during the approach. Were the player still invincible, the orb
    // would cost nothing and the count below would fail for the wrong reason.
    ASSERT_FALSE(hearts->isInvincible.value());
    const int before = hearts->hp();
    const float start = Distance(orb);
    // Ten steps are 0.2 s, so covering 0.8 units means the orb flies faster than four units a
    // second.
    Step(10);
    EXPECT_LT(Distance(orb), start - 0.8f) << "the orb flies at the player";
    for (int i = 0; i < 150 && hearts->hp() == before; ++i) Step(1);
    // Exactly one heart is lost, with all the other shots switched off, so the loss belongs to
    // this orb.
    EXPECT_EQ(hearts->hp(), before - 1) << "one heart";
    EXPECT_FALSE(orb->activeInHierarchy()) << "the orb is spent on the hit";
}

// Adds the map, its initializer and a boss spawner to the field, and offers helpers to move
// through the night and count what is there.
class NightMapTest : public EnemyKindsTest {
protected:
    // The base SetUp comes first because it makes the player, the horde spawner and the steering
    // used here. The spawners and the map are assigned before any frame is stepped, so the
    // initializer has them when the night begins.
    void SetUp() override {
        EnemyKindsTest::SetUp();
        map = AssetDatabase::Load<MapData>(mapPath);
        ASSERT_NE(map, nullptr);
        GameObject* spawning = GameObject::Create("Spawning");
        boss = spawning->AddComponent<BossSpawner>();
        boss->playerTransform = player->transform();
        auto* init = spawning->AddComponent<MapInitializer>();
        init->hordeSpawner = horde;
        init->bossSpawner = boss;
        init->defaultMap = map;
        // Enemies hold still so the counts show the schedule alone.
        engine::GameObject::Find("Systems")->GetComponent<AIController>()->SetEnabled(false);
        // Invincibility keeps the player alive through ten minutes of enemies.
        hearts->isInvincible.Flip();
    }
    // Steps in quarter seconds to t seconds after loading.
    void RunTo(float t) {
        // The distance to t is turned into whole quarter seconds: from 1 to 41 it is 40 / 0.25 =
        // 160 frames.
        const int frames = static_cast<int>(std::lround((t - elapsed) / 0.25f));
        Runtime::Get().StepFrames(frames, 0.25f);
        // Adds what was stepped, not what was asked for, so rounding doesn't build up: RunTo(1.1)
        // from zero steps four frames and leaves elapsed at 1.0. A hit stop holds the game's clock
        // but not this count.
        elapsed += static_cast<float>(frames) * 0.25f;
    }
    // Gives 0 when no copy is active, so a lower bound on the result fails if the kind is absent.
    int MaxHPOfActive(const std::string& tag) {
        int best = 0;
        for (auto& r : pool->GetAllPooledObjects(tag))
            if (r.get() && r->activeInHierarchy()) best = std::max(best, r->GetComponent<Health>()->maxHP());
        return best;
    }
    // Kills up to n active copies in the pool's order; inactive ones don't use up the count.
    void Kill(const std::string& tag, int n) {
        for (auto& r : pool->GetAllPooledObjects(tag))
            if (n > 0 && r.get() && r->activeInHierarchy()) {
                r->GetComponent<Health>()->AutoKill(true);
                --n;
            }
    }
    // A member and not a constant, so a derived fixture can choose another map before SetUp loads
    // it.
    const char* mapPath = "data/maps/NightMap.json";
    MapData* map = nullptr;
    BossSpawner* boss = nullptr;
    float elapsed = 0;
};

class EndlessNightTest : public NightMapTest {
protected:
    // The test framework calls SetUp only after construction, so a path set here is in place when
    // the map is loaded.
    EndlessNightTest() { mapPath = "data/maps/NightMapEndless.json"; }
};

TEST_F(NightMapTest, ATenMinuteNightWithAllKindsAndABossNearTheEnd) {
    EXPECT_FLOAT_EQ(map->timeLimit, 600);
    EXPECT_FALSE(map->endless);
    ASSERT_EQ(map->bossSpawns.size(), 1u);
    EXPECT_EQ(map->bossSpawns[0].bossPrefab->name, "Boss");
    EXPECT_GE(map->bossSpawns[0].timeToSpawn, 480);
    EXPECT_LT(map->bossSpawns[0].timeToSpawn, 600);
    std::map<std::string, int> sessions;
    for (const SpawnSession& s : map->AllSpawnSessions()) {
        ++sessions[s.monsterTag()];
        // A session must also end within the night, not just begin in it.
        EXPECT_LE(s.startTime + s.duration, 600) << s.monsterTag();
    }
    // Indexing the map gives 0 for a kind without sessions, so a missing kind fails the check by
    // name.
    for (const char* kind : {"ChaserEnemy", "Swarmer", "Tank", "Ranged", "Elite"}) EXPECT_GE(sessions[kind], 3) << kind;
}

// Most stops lie a second past a round time, so that a batch due then is already on the field.
TEST_F(NightMapTest, TheScheduleBuildsFromATrickleToAHordeAndTheBossClearsTheField) {
    engine::LogCapture log;
    RunTo(1);
    EXPECT_EQ(Active("ChaserEnemy"), 2) << "a trickle: one batch of two";
    EXPECT_EQ(Active("Swarmer"), 0);
    EXPECT_EQ(MaxHPOfActive("ChaserEnemy"), 10) << "one round of the pistol";
    const int early = Active("ChaserEnemy");

    RunTo(41);
    EXPECT_EQ(Active("Swarmer"), 6) << "the first pack";
    EXPECT_EQ(Active("Ranged"), 0);
    RunTo(91);
    EXPECT_EQ(Active("Ranged"), 1);
    EXPECT_EQ(Active("Tank"), 0);
    RunTo(151);
    EXPECT_EQ(Active("Tank"), 1);
    EXPECT_EQ(Active("Elite"), 0);
    RunTo(181);
    EXPECT_EQ(Active("Elite"), 1);
    RunTo(230);
    EXPECT_EQ(Active("Elite"), 1) << "one elite for now";

    RunTo(530);
    int horde530 = 0;
    for (const char* kind : {"ChaserEnemy", "Swarmer", "Tank", "Ranged", "Elite"}) horde530 += Active(kind);
    // With two bats at the start, more than 50 enemies must be active here.
    EXPECT_GT(horde530, 25 * early) << "a dense horde by the end";
    EXPECT_GE(MaxHPOfActive("ChaserEnemy"), 24) << "late bats take a few rounds";
    EXPECT_EQ(Active("Boss"), 0);

    // One quarter second step past 9:00, so the field is counted before the horde can grow back.
    RunTo(540.25f);
    EXPECT_EQ(Active("Boss"), 1);
    int horde540 = 0;
    for (const char* kind : {"ChaserEnemy", "Swarmer", "Tank", "Ranged", "Elite"}) horde540 += Active(kind);
    EXPECT_LT(horde540, horde530 / 4) << "the boss clears the field as it arrives";
    RunTo(599);
    EXPECT_EQ(Active("Boss"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "every pool the night needs is there";
}

TEST_F(EndlessNightTest, AfterTheTenMinutesEveryMinuteBringsTheCastBackTougherWithABoss) {
    EXPECT_TRUE(map->endless);
    EXPECT_FLOAT_EQ(map->timeLimit, 600);
    // Its first ten minutes are the long night itself, kept in step with it.
    const MapData* night = AssetDatabase::Load<MapData>("data/maps/NightMap.json");
    ASSERT_NE(night, nullptr);
    const std::vector<SpawnSession> mine = map->AllSpawnSessions(), nights = night->AllSpawnSessions();
    // Equal sizes must be certain before the loop, which uses one index for both lists.
    ASSERT_EQ(mine.size(), nights.size());
    for (size_t i = 0; i < nights.size(); ++i) {
        const SpawnSession& a = mine[i];
        const SpawnSession& b = nights[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(a.monsterTag(), b.monsterTag());
        EXPECT_EQ(std::tie(a.HP, a.maximum, a.numPerSpawn, a.isElite), std::tie(b.HP, b.maximum, b.numPerSpawn, b.isElite));
        EXPECT_EQ(std::tie(a.spawnCooldown, a.startTime, a.duration), std::tie(b.spawnCooldown, b.startTime, b.duration));
    }
    RunTo(1);
    EXPECT_EQ(Active("ChaserEnemy"), 2) << "the same night to begin with";
    RunTo(599);
    EXPECT_FLOAT_EQ(horde->healthMultiplier, 1);
    // The first step past ten minutes, so the multipliers are read just as the cycle starts.
    RunTo(600.25f);
    EXPECT_FLOAT_EQ(horde->healthMultiplier, 2) << "the first cycle";
    EXPECT_FLOAT_EQ(boss->healthMultiplier, 4);
    RunTo(640.25f);
    EXPECT_EQ(Active("Boss"), 1) << "the one from 9:00 still standing";
    EXPECT_EQ(Active("StormTotem"), 1) << "a boss each cycle";
    // The cycle's boss arrives with a hit stop, which holds the clock for a moment.
    RunTo(661);
    EXPECT_FLOAT_EQ(horde->healthMultiplier, 9) << "the second cycle";
    // Bats from before the second cycle keep their lower health. With them gone, the figure a
    // second later comes from bats spawned at nine times: 26 × 9 = 234, against 26 × 2 = 52 in the
    // first cycle.
    Kill("ChaserEnemy", Active("ChaserEnemy"));
    RunTo(662);
    EXPECT_EQ(MaxHPOfActive("ChaserEnemy"), 26 * 9) << "the loop's bats at nine times their health";
}

}  // namespace
}  // namespace kelvane
