// Enemy specials on a small headless scene: volleys keep their first aim, sequences
// space their parts, charges burst after the windup, summons land around the player,
// suicides flash and die on time, and a routine ends with its enemy.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "combat/Health.h"
#include "combat/pools/ObjectPooler.h"
#include "core/NotificationCenter.h"
#include "enemies/ai/AIComponent.h"
#include "combat/EnemyAreaProjectile.h"
#include "enemies/AILasersSpecial.h"
#include "enemies/AIPickRandomSpecial.h"
#include "enemies/AIRandomAreaProjectileSpecial.h"
#include "enemies/AIRunAtSpecial.h"
#include "enemies/AISequenceSpecial.h"
#include "enemies/AIShootSpecial.h"
#include "enemies/AISpawnPrefabNearPlayer.h"
#include "enemies/AISpawnSpecial.h"
#include "enemies/AISuicideSpecial.h"
#include "enemies/movement/MoveComponent2D.h"
#include "enemies/Spawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "fx/FlashSprite.h"

namespace kelvane {
namespace {
using engine::GameObject;
using engine::Runtime;
using engine::Vector2;
using engine::Vector3;

// Calls Use on each enemy special directly, then steps the runtime in fixed 0.02 s frames and
// looks at what the special has left in the world by a given time. Each test starts from a new
// scene with a pool of orbs, a player at (10, 1) and an enemy at the origin whose muzzle is at (0,
// 1), so the first aim runs exactly along +x. Pooled shots are read back through the pool,
// instantiated ones by object name. The specials are plain objects owned by the test and stay
// alive while the frames run.
constexpr float kDt = 0.02f;

// Records that it was used and touches neither argument, so a picker can be tested without
// anything happening in the scene.
class CountingSpecial : public AISpecial {
public:
    int uses = 0;
    void Use(AIComponent*, engine::Transform*) override { ++uses; }
};

class SpecialsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Get().Reset();
        // A fixed seed makes the random picks repeat from run to run, so the thresholds further
        // down give the same verdict each time.
        engine::Random::InitState(11);
        pool = GameObject::Create("Pool")->AddComponent<ObjectPooler>();
        player = GameObject::Create("Player");
        player->transform()->SetPosition({10, 1, 0});
        orb = GameObject::Create("Orb", Runtime::Get().templateScene());
        // Velocity() reads this component from the orbs, so the template has to carry one.
        orb->AddComponent<MoveComponent2D>();
        pool->AddObject("Orb", orb, 8, true);
        enemy = MakeEnemy();
    }
    void TearDown() override { Runtime::Get().Reset(); }
    // Works in whole frames: 0.56 s becomes 28. Rounding matters because the float quotient can
    // land just below a whole number, and truncating it would lose a frame.
    static void Step(float seconds) { Runtime::Get().StepFrames(static_cast<int>(std::lround(seconds / kDt)), kDt); }

    // An enemy at the origin with its muzzle one unit up.
    AIComponent* MakeEnemy() {
        GameObject* go = GameObject::Create("Enemy");
        auto* ai = go->AddComponent<AIComponent>();
        ai->moveComponent = go->AddComponent<MoveComponent2D>();
        GameObject* muzzle = GameObject::Create("Muzzle");
        muzzle->transform()->SetParent(go->transform());
        // Set after parenting and in local space, so the muzzle follows the enemy: with the enemy
        // at (2, 0), shots leave from (2, 1).
        muzzle->transform()->SetLocalPosition({0, 1, 0});
        ai->specialPoint = muzzle->transform();
        return ai;
    }
    // Matches the whole name, so instantiated copies have to be asked for with their "(Clone)"
    // suffix. Inactive objects are left out.
    static std::vector<GameObject*> Named(const std::string& name) {
        std::vector<GameObject*> out;
        for (GameObject* g : Runtime::Get().AllGameObjects())
            if (g->name == name && g->activeInHierarchy()) out.push_back(g);
        return out;
    }
    // Keeps the pool's own order. Tests depend on that when they take orbs[1] or orbs[2] to be the
    // latest shot.
    std::vector<GameObject*> ActiveOrbs() {
        std::vector<GameObject*> out;
        for (auto& r : pool->GetAllPooledObjects("Orb"))
            if (r.get() && r->activeInHierarchy()) out.push_back(r.get());
        return out;
    }
    // The component is dereferenced unchecked, so pass only objects that have one.
    static Vector2 Velocity(GameObject* g) { return g->GetComponent<MoveComponent2D>()->vector(); }
    // The speed doubles as a marker: a test with two volleys can tell from an orb's velocity which
    // of them fired it.
    static std::unique_ptr<AIShootSpecial> Shoot(int repeats, float delay, float speed = 5) {
        auto s = std::make_unique<AIShootSpecial>();
        s->projectileOPTag = "Orb";
        s->projectileSpeed = speed;
        s->numRepeated = repeats;
        s->delayBetweenShots = delay;
        return s;
    }

    // These pointers do not own their objects. They are good from SetUp until the Reset in
    // TearDown, and SetUp fills them again for the next test.
    ObjectPooler* pool = nullptr;
    GameObject* player = nullptr;
    GameObject* orb = nullptr;
    AIComponent* enemy = nullptr;
};

// Player and muzzle share y = 1, so the aim is +x and a speed of 5 gives the velocity (5, 0). Both
// player and enemy then move. A volley that aimed again per shot would fire downwards at (0, -20)
// and fail the velocity checks.
TEST_F(SpecialsTest, AVolleyFiresFromTheMuzzleAlongItsFirstAimWhileThePlayerMoves) {
    auto shoot = Shoot(3, 0.5f);
    shoot->Use(enemy, player->transform());
    ASSERT_EQ(ActiveOrbs().size(), 1u) << "the first shot leaves at once";
    GameObject* first = ActiveOrbs()[0];
    EXPECT_EQ(first->transform()->position(), Vector3(0, 1, 0));
    EXPECT_NEAR(Velocity(first).x, 5, 1e-4);
    EXPECT_NEAR(Velocity(first).y, 0, 1e-4);

    player->transform()->SetPosition({0, -20, 0});
    enemy->transform()->SetPosition({2, 0, 0});
    // Each wait resumes on the first frame at or past its end, so allow a frame or two.
    Step(0.56f);
    ASSERT_EQ(ActiveOrbs().size(), 2u);
    // This brings the clock to 1.06 s. The third shot is due at 1.0 s, and the remaining 0.06 s
    // covers the frames by which the two waits may overrun.
    Step(0.5f);
    const auto orbs = ActiveOrbs();
    ASSERT_EQ(orbs.size(), 3u);
    for (GameObject* o : orbs) {
        EXPECT_NEAR(Velocity(o).x, 5, 1e-4) << "every shot keeps the aim taken at the use";
        EXPECT_NEAR(Velocity(o).y, 0, 1e-4);
    }
    // Later shots leave from where the muzzle is now.
    EXPECT_EQ(orbs[2]->transform()->position(), Vector3(2, 1, 0));
    Step(2);
    EXPECT_EQ(ActiveOrbs().size(), 3u) << "a volley of three ends after three";
}

// Deactivation has to end the volley, not pause it. Two of the four shots are out after 0.52 s; a
// paused routine would fire the other two during the 2 s after the enemy is switched on again.
TEST_F(SpecialsTest, AVolleyStopsWithItsEnemyAndDoesNotResumeWhenTheEnemyIsReused) {
    auto shoot = Shoot(4, 0.5f);
    shoot->Use(enemy, player->transform());
    Step(0.52f);
    ASSERT_EQ(ActiveOrbs().size(), 2u);
    enemy->gameObject()->SetActive(false);
    Step(0.1f);
    enemy->gameObject()->SetActive(true);
    Step(2);
    EXPECT_EQ(ActiveOrbs().size(), 2u);
}

TEST_F(SpecialsTest, AMissingPoolOrEnemyWithoutMuzzleStillBehaves) {
    // Without a muzzle the shot leaves from the enemy itself.
    enemy->specialPoint = {};
    // The muzzle child still exists, now at (1, 2), so the position checked below tells the two
    // possible origins apart.
    enemy->transform()->SetPosition({1, 1, 0});
    auto shoot = Shoot(1, 0);
    shoot->Use(enemy, player->transform());
    ASSERT_EQ(ActiveOrbs().size(), 1u);
    EXPECT_EQ(ActiveOrbs()[0]->transform()->position(), Vector3(1, 1, 0));

    // Capturing starts after the good shot, so a logged error belongs to the stray volley.
    engine::LogCapture log;
    auto stray = Shoot(1, 0);
    stray->projectileOPTag = "NoSuchPool";
    stray->Use(enemy, player->transform());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchPool")) << "the pool names the missing tag";
    EXPECT_EQ(ActiveOrbs().size(), 1u);
}

TEST_F(SpecialsTest, ASequenceStartsEachPartAfterTheDelay) {
    // Different speeds identify the parts: the second orb must move at 9, not 5.
    auto a = Shoot(1, 0, 5), b = Shoot(1, 0, 9);
    AISequenceSpecial seq;
    // The sequence is given raw pointers, while a and b keep ownership until the test ends.
    seq.specialSequence = {a.get(), b.get()};
    seq.delayBetweenSpecials = 1;
    seq.Use(enemy, player->transform());
    ASSERT_EQ(ActiveOrbs().size(), 1u);
    // Brackets the due time of 1 s: 48 frames reach 0.96 s, and three more reach 1.02 s.
    Step(0.96f);
    EXPECT_EQ(ActiveOrbs().size(), 1u) << "the second volley waits a full second";
    Step(0.06f);
    const auto orbs = ActiveOrbs();
    ASSERT_EQ(orbs.size(), 2u);
    EXPECT_NEAR(Velocity(orbs[1]).magnitude(), 9, 1e-4);
}

// Three parts sharing 300 uses average 100 each, with a standard deviation of about 8. The bound
// of 60 therefore leaves wide room for chance, yet still catches a part that is skipped or rarely
// picked.
TEST_F(SpecialsTest, PickRandomUsesEveryPartOfItsPoolAndAnEmptyPoolNothing) {
    CountingSpecial parts[3];
    AIPickRandomSpecial pick;
    for (auto& p : parts) pick.specialPool.push_back(&p);
    for (int i = 0; i < 300; ++i) pick.Use(enemy, player->transform());
    int total = 0;
    for (auto& p : parts) {
        EXPECT_GT(p.uses, 60) << "roughly a third each";
        total += p.uses;
    }
    EXPECT_EQ(total, 300) << "exactly one part per use";

    AIPickRandomSpecial empty;
    // The check is that this call returns: with nothing to choose from, a use has to do nothing.
    empty.Use(enemy, player->transform());
}

TEST_F(SpecialsTest, AChargeWaitsOutItsWindupThenBurstsAlongTheFirstAim) {
    AIRunAtSpecial run;
    run.runSpeed = 12;
    run.windupTime = 0.5f;
    // Straight above both the enemy at (0, 0) and its muzzle at (0, 1), so the expected direction
    // is +y whichever of the two the aim is taken from.
    player->transform()->SetPosition({0, 4, 0});
    run.Use(enemy, player->transform());
    // A charge that took its aim after the windup would now run left instead of up.
    player->transform()->SetPosition({-30, 0, 0});
    Step(0.46f);
    EXPECT_EQ(enemy->moveComponent->vector(), Vector2(0, 0)) << "still winding up";
    Step(0.06f);
    EXPECT_NEAR(enemy->moveComponent->vector().x, 0, 1e-4);
    EXPECT_NEAR(enemy->moveComponent->vector().y, 12, 1e-4) << "towards where the player stood at the use";
}

TEST_F(SpecialsTest, SummonsArriveOneByOneAroundThePlayerWithTheirTemplatesHealth) {
    GameObject* minion = GameObject::Create("Minion", Runtime::Get().templateScene());
    // A value of the template's own, so the HP check at the end shows that each summoned copy took
    // its health from here.
    minion->AddComponent<Health>()->_maxHP = 33;
    AISpawnPrefabNearPlayer summon;
    summon.enemyPrefab = minion;
    summon.spawnDistanceFromPlayer = 6;
    summon.numToSpawn = 3;
    summon.delayBetweenSpawn = 0.5f;
    // Queries the pool afresh on each call, because the set of active minions grows as frames are
    // stepped.
    auto active = [&] {
        std::vector<GameObject*> out;
        for (auto& r : pool->GetAllPooledObjects("Minion"))
            if (r.get() && r->activeInHierarchy()) out.push_back(r.get());
        return out;
    };
    summon.Use(enemy, player->transform());
    EXPECT_EQ(pool->GetAllPooledObjects("Minion").size(), 10u) << "its pool is registered at the use";
    EXPECT_EQ(active().size(), 1u);
    Step(0.56f);
    EXPECT_EQ(active().size(), 2u);
    Step(0.5f);
    ASSERT_EQ(active().size(), 3u);
    const Vector3 p = player->transform()->position();
    // Guards against the pool listing one object several times, which would satisfy the count of
    // three by itself.
    std::set<GameObject*> distinct;
    for (GameObject* m : active()) {
        distinct.insert(m);
        // Only the distance is fixed, at 6 units; the direction from the player is left open.
        EXPECT_NEAR(Vector3::Distance(m->transform()->position(), p), 6, 1e-3);
        EXPECT_EQ(m->GetComponent<Health>()->HP, 33);
    }
    EXPECT_EQ(distinct.size(), 3u);
}

TEST_F(SpecialsTest, ASuicideFlashesAboutTenTimesThenDiesWithItsNotification) {
    GameObject* go = enemy->gameObject();
    auto* health = go->AddComponent<Health>();
    health->_maxHP = 50;
    // Death switches the enemy off, which is what ends the sampling loop below.
    health->onDeath.AddListener(engine::Delegate<>(go, [go] { go->SetActive(false); }));
    // The component was added before _maxHP was set, so the object is switched off and on to fill
    // up from 50.
    go->SetActive(false);
    go->SetActive(true);  // fills the health
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    auto* flasher = go->AddComponent<FlashSprite>();
    flasher->sprite = renderer;
    // Three frames long, so sampling once per frame can see a flash lit and then dark again.
    flasher->duration = 0.06f;
    int deaths = 0;
    int key = 0;
    NotificationCenter::instance().AddObserver(
        NotificationCenter::Handler(&key, [&](engine::Object*, NotificationArg) { ++deaths; }), Health::DeathEvent);

    AISuicideSpecial suicide;
    suicide.timeToActivate = 2;
    suicide.Use(enemy, player->transform());
    int flashes = 0;
    bool lit = false;
    double diedAt = -1;
    // Counts changes from dark to lit, so a flash that stays lit for several frames adds one. The
    // limit of 150 frames is 3 s and ends the loop even if the enemy never dies; diedAt then stays
    // -1 and fails its check.
    for (int i = 0; i < 150 && go->activeSelf(); ++i) {
        const bool now = renderer->material == engine::Material::FlashWhite();
        if (now && !lit) ++flashes;
        lit = now;
        Step(kDt);
        if (!go->activeSelf()) diedAt = engine::Time::time;
    }
    // diedAt is clock time. It can be compared with the 2 s delay because no frame was stepped
    // before the use, and the tolerance leaves room for one late frame.
    EXPECT_NEAR(diedAt, 2.0, 0.03);
    EXPECT_EQ(deaths, 1);
    EXPECT_NEAR(flashes, 10, 1);
}

TEST_F(SpecialsTest, ASuicideWithoutHealthOnlyWarns) {
    engine::LogCapture log;
    AISuicideSpecial suicide;
    suicide.timeToActivate = 0.1f;
    suicide.Use(enemy, player->transform());
    // Runs well past the 0.1 s delay, so the enemy has had its moment to die and must still be
    // active.
    Step(0.5f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "AI is missing health component: Enemy"));
    EXPECT_TRUE(enemy->gameObject()->activeSelf());
}

TEST_F(SpecialsTest, ABarrageLobsOneShotAtThePlayerAndTheRestAtTheirDistanceFromTheEnemy) {
    GameObject* splash = GameObject::Create("Splash", Runtime::Get().templateScene());
    GameObject* lobbed = GameObject::Create("Lobbed", Runtime::Get().templateScene());
    lobbed->AddComponent<EnemyAreaProjectile>()->damagePrefab = splash;
    AIRandomAreaProjectileSpecial barrage;
    barrage.projectilePrefab = lobbed;
    barrage.windupTime = 0.2f;
    // Counts the random shots alone. The one aimed at the player comes on top, hence two shots
    // further down.
    barrage.numProjectiles = 1;
    // Equal ends take the chance out of both ranges: the random shot lands exactly 3 units from
    // the enemy after 0.5 s in the air.
    barrage.range = {3, 3};
    barrage.airTime = {0.5f, 0.5f};
    // About 12 units from the player, so the splash on the player cannot also count as the one 3
    // units from the enemy.
    enemy->transform()->SetPosition({-2, 0, 0});
    barrage.Use(enemy, player->transform());
    Step(0.1f);
    EXPECT_TRUE(Named("Lobbed(Clone)").empty()) << "winding up";
    Step(0.14f);
    const auto shots = Named("Lobbed(Clone)");
    ASSERT_EQ(shots.size(), 2u) << "one at the player, one at random";
    Step(1.1f);
    const auto landed = Named("Splash(Clone)");
    ASSERT_EQ(landed.size(), 2u);
    int atPlayer = 0, atRange = 0;
    for (GameObject* g : landed) {
        const Vector3 at = g->transform()->position();
        if (Vector3::Distance(at, player->transform()->position()) < 0.15f) ++atPlayer;
        if (std::fabs(Vector3::Distance(at, enemy->transform()->position()) - 3) < 1e-3f) ++atRange;
    }
    EXPECT_EQ(atPlayer, 1);
    EXPECT_EQ(atRange, 1);
}

TEST_F(SpecialsTest, LasersShowTheWarningThenTheBeamAndSpawnSpecialsReleaseOnTheirWindup) {
    // Makes an inactive, tagged child of the enemy. The order of the calls matters, since the
    // special is expected to take the last child with a matching tag.
    auto child = [&](const char* name, const char* tag) {
        GameObject* g = GameObject::Create(name);
        g->tag = tag;
        g->transform()->SetParent(enemy->transform());
        g->SetActive(false);
        return g;
    };
    // A decoy that shares the tag but comes first, so picking the first match would light the
    // wrong object.
    child("OldWarning", "Windup");
    GameObject* warning = child("Warning", "Windup");
    GameObject* beam = child("Beam", "Laser");
    AILasersSpecial lasers;
    lasers.windupTag = "Windup";
    lasers.laserTag = "Laser";
    lasers.windupTime = 0.5f;
    lasers.Use(enemy, player->transform());
    EXPECT_TRUE(warning->activeSelf()) << "the last child with the tag";
    EXPECT_FALSE(beam->activeSelf());
    Step(0.52f);
    EXPECT_TRUE(beam->activeSelf());

    GameObject* point = GameObject::Create("Point");
    point->transform()->SetPosition({0, -2, 0});
    GameObject* mouth = GameObject::Create("Mouth");
    // The spawner sits on a child, while the special is handed just the enemy, so it has to be
    // found further down the hierarchy.
    mouth->transform()->SetParent(enemy->transform());
    auto* spawner = mouth->AddComponent<Spawner>();
    spawner->spawnedObject = orb;
    spawner->spawnPoints = {point->transform()};
    Step(kDt);  // the spawner's first frame
    AISpawnSpecial spawn;
    spawn.spawnWinduptime = 0.3f;
    // Each release waits out its own 0.3 s windup: one orb is out after 0.36 s, the second after
    // 0.70 s, and a further second adds none.
    spawn.numSpawns = 2;
    spawn.Use(enemy, player->transform());
    EXPECT_TRUE(ActiveOrbs().empty());
    Step(0.36f);
    EXPECT_EQ(ActiveOrbs().size(), 1u);
    Step(0.34f);
    EXPECT_EQ(ActiveOrbs().size(), 2u);
    Step(1);
    EXPECT_EQ(ActiveOrbs().size(), 2u);
}

}  // namespace
}  // namespace kelvane
