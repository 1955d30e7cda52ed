// The horde: sessions go live after their start time, drop batches on the ring around
// the player at their cooldown while below their cap, and end after their duration.
#include "SpawnFixture.h"

using namespace spawn_test;
using kelvane::SpawnSession;

namespace {
class HordeSpawnerTest : public SpawnFixture {};
}  // namespace

TEST_F(HordeSpawnerTest, BatchesLandOnTheRingOnlyBelowTheCapAndOnTheCooldown) {
    // Active from 0.5 s; batches of 5 every second while fewer than 10 are out.
    horde->LoadSpawners({Session(bat, 5, 10, 5, 1.0f, 0.5f, 100.0f)});
    Step(2);
    EXPECT_EQ(Active(bat), 0) << "before the start time";
    Step(1);  // the first frame of activity spawns at once
    EXPECT_EQ(Active(bat), 5);
    for (auto& r : pool->GetAllPooledObjects("Bat"))
        if (r->activeInHierarchy()) {
            EXPECT_NEAR(DistanceToPlayer(r.get()), 10.0f, 1e-3f);
        }
    Step(3);
    EXPECT_EQ(Active(bat), 5) << "cooldown still running";
    Step(1);
    EXPECT_EQ(Active(bat), 10);
    // Reaches frame 15. The cooldown ran out on frames 11 and 15, but with 10 out neither brought
    // a batch.
    Step(8);
    EXPECT_EQ(Active(bat), 10) << "at the cap: no batch";

    // 9 out: the next batch of 5 carries the count to 14, then nothing until below 10.
    Kill(bat, 1);
    // Reaches frame 19. The cap is tested before a batch and does not trim it, so 9 + 5 gives 14
    // although the maximum is 10.
    Step(4);
    EXPECT_EQ(Active(bat), 14);
    Kill(bat, 4);
    Step(1);
    EXPECT_EQ(Active(bat), 10) << "still at the cap: the cooldown runs on without a batch";
    Kill(bat, 1);
    // Stops at frame 22, one short of the next expiry on frame 23, which the last two frames pass.
    Step(2);
    EXPECT_EQ(Active(bat), 9) << "the cooldown, not the kill, decides when";
    Step(2);
    EXPECT_EQ(Active(bat), 14);
}

TEST_F(HordeSpawnerTest, TheRingFollowsThePlayer) {
    horde->LoadSpawners({Session(bat, 5, 100, 20, 1.0f, 0.0f, 100.0f)});
    Step(2);
    // Moved between the first and the second batch. The new place is about 48 units from the old
    // one, so the two rings of radius 10 do not meet and a bat near one cannot be taken for the
    // other.
    player->transform()->SetPosition({-40, 25, 0});
    Step(4);
    int near = 0;
    for (auto& r : pool->GetAllPooledObjects("Bat"))
        if (r->activeInHierarchy() && std::abs(DistanceToPlayer(r.get()) - 10.0f) < 1e-3f) ++near;
    EXPECT_EQ(near, 20);
    EXPECT_EQ(Active(bat), 40);
}

TEST_F(HordeSpawnerTest, BatchSizeIsTheFlooredProductWithTheRateMultiplier) {
    struct Case {
        int perSpawn;
        float rate;
        int expected;
    };
    // 3 x 1.5 = 4.5 gives 4 and 1 x 0.5 gives 0, so a low rate can leave a batch empty. The other
    // two products are whole numbers.
    for (Case c : {Case{3, 1.5f, 4}, Case{2, 1.0f, 2}, Case{1, 0.5f, 0}, Case{4, 2.25f, 9}}) {
        // A new scene for each case, so that bats from the case before are not counted. The 10 s
        // cooldown keeps each case to one batch.
        SetUp();
        horde->spawnRateMulitplier = c.rate;
        horde->LoadSpawners({Session(bat, 5, 100, c.perSpawn, 10.0f, 0.0f, 100.0f)});
        Step(2);
        EXPECT_EQ(Active(bat), c.expected) << c.perSpawn << " x " << c.rate;
    }
}

TEST_F(HordeSpawnerTest, SessionsLeaveTheActiveListAfterTheirDuration) {
    // The first session runs from 0.25 s to 1.25 s and the second begins at 2 s. The steps look at
    // 0.5 s, at 1.75 s in the gap between them, and at 2.75 s.
    horde->LoadSpawners({Session(bat, 5, 100, 2, 0.5f, 0.25f, 1.0f), Session(elite, 5, 100, 1, 0.5f, 2.0f, 100.0f, true)});
    Step(2);
    ASSERT_EQ(horde->activeSpawners.size(), 1u);
    Step(5);
    EXPECT_TRUE(horde->activeSpawners.empty()) << "the first ended, the second not yet started";
    const int bats = Active(bat);
    Step(4);
    EXPECT_EQ(Active(bat), bats) << "an ended session spawns nothing";
    ASSERT_EQ(horde->activeSpawners.size(), 1u);
    EXPECT_TRUE(horde->activeSpawners[0]->isElite);
}

TEST_F(HordeSpawnerTest, NormalAndEliteEnemiesGetTheirOwnMultipliersAndDamage) {
    horde->healthMultiplier = 1.5f;
    horde->eliteHealthMultiplier = 2.7f;
    horde->enemyDamage = 2;
    horde->eliteDamage = 5;
    horde->speedMultiplier = 1.25f;
    horde->eliteSpeedMultiplier = 0.5f;
    horde->LoadSpawners({Session(bat, 5, 100, 1, 10.0f, 0.0f, 100.0f), Session(elite, 7, 100, 1, 10.0f, 0.0f, 100.0f, true)});
    Step(2);
    struct Case {
        GameObject* tpl;
        int hp;
        int damage;
        float speed, accel;
    };
    // Health is the session's value times the multiplier, rounded down: 5 x 1.5 = 7.5 gives 7, and
    // 7 x 2.7 = 18.9 gives 18. Speed and acceleration share one multiplier: the bat's 2 and 4 x
    // 1.25 give 2.5 and 5, the elite's 3 and 6 x 0.5 give 1.5 and 3.
    for (Case c : {Case{bat, 7, 2, 2.5f, 5.0f}, Case{elite, 18, 5, 1.5f, 3.0f}}) {
        GameObject* got = nullptr;
        for (auto& r : pool->GetAllPooledObjects(c.tpl->name))
            if (r->activeInHierarchy()) got = r.get();
        ASSERT_NE(got, nullptr) << c.tpl->name;
        auto* h = got->GetComponent<kelvane::Health>();
        EXPECT_EQ(h->maxHP(), c.hp) << c.tpl->name;
        EXPECT_EQ(h->HP, c.hp) << c.tpl->name << " fills to the new maximum";
        auto* ai = got->GetComponent<kelvane::AIComponent>();
        EXPECT_EQ(ai->damageToPlayer, c.damage);
        EXPECT_FLOAT_EQ(ai->maxMoveSpeed, c.speed);
        EXPECT_FLOAT_EQ(ai->acceleration, c.accel);
    }
}

TEST_F(HordeSpawnerTest, ElitePoolsStartAtTwoAndGrowForAThird) {
    horde->LoadSpawners({Session(elite, 5, 100, 3, 10.0f, 1.0f, 100.0f, true), Session(bat, 5, 100, 1, 10.0f, 1.0f, 100.0f)});
    // Pools are filled on loading, well before the sessions start at 1 s. An elite session gets 2
    // copies and a normal one 1000, so the elite batch of 3 has to make the pool grow.
    EXPECT_EQ(pool->GetAllPooledObjects("EliteBat").size(), 2u);
    EXPECT_EQ(pool->GetAllPooledObjects("Bat").size(), 1000u);
    Step(5);
    EXPECT_EQ(Active(elite), 3);
    EXPECT_EQ(pool->GetAllPooledObjects("EliteBat").size(), 3u);
}

TEST_F(HordeSpawnerTest, APoolRegisteredByAnotherSessionStaysAsItWas) {
    horde->LoadSpawners({Session(elite, 5, 100, 1, 10.0f, 0.0f, 100.0f, true)});
    // Loaded as a normal session, the same template would get 1000 copies, but the pool registered
    // first under that name is kept.
    horde->LoadSpawners({Session(elite, 5, 100, 1, 10.0f, 0.0f, 100.0f, false)});
    EXPECT_EQ(pool->GetAllPooledObjects("EliteBat").size(), 2u);
}

TEST_F(HordeSpawnerTest, MissingPoolsAndBareObjectsAreHandledQuietly) {
    ExpectLoggedErrors();  // quietly for the game: a missing pool is still reported
    // Spawning from an unknown pool must return without a crash, and counting it must give 0.
    horde->Spawn("NoSuchPool", 5, false);
    EXPECT_EQ(horde->CountActiveObjects("NoSuchPool"), 0);

    // No Health, no AI: placed on the ring and activated all the same.
    GameObject* rock = GameObject::Create("Rock", engine::Runtime::Get().templateScene());
    pool->AddObject("Rock", rock, 2, true);
    // Health and the elite flag are passed although the object has no component to take them, so
    // Spawn has to cope with both being absent.
    horde->Spawn("Rock", 5, true);
    ASSERT_EQ(horde->CountActiveObjects("Rock"), 1);
    for (auto& r : pool->GetAllPooledObjects("Rock"))
        if (r->activeInHierarchy()) {
            EXPECT_NEAR(DistanceToPlayer(r.get()), 10.0f, 1e-3f);
        }
}
