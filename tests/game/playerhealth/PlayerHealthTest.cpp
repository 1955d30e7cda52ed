// The player's hearts: containers, soul hearts first, the cap of 20, and the contact
// path with invincibility, the shield and the dodge.
#include "player/PlayerHealth.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/NotificationCenter.h"
#include "core/NotificationExtensions.h"
#include "enemies/ai/AIComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "player/PlayerController.h"
#include "player/StartHalfHP.h"
#include "player/StatModHealth.h"
#include "stats/AddValueModifier.h"
#include "stats/StatsHolder.h"

namespace kelvane::Player {
namespace {

using engine::GameObject;

// Runs the tests against one PlayerHealth on an object tagged Player, in a runtime reset before
// and after each test. Counters are raised by listeners on the health's events. A test sets the
// hearts, hits through TakeDamage or Contact, then compares hearts and counters. The listeners
// capture the fixture, so TearDown resets the runtime while the fixture still exists.
class PlayerHealthTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Get().Reset();
        player = GameObject::Create("player");
        player->tag = "Player";
        health = player->AddComponent<PlayerHealth>();
        health->onHurt.AddListener(engine::Delegate<>(&key, [this] { ++hurts; }));
        health->onDeath.AddListener(engine::Delegate<>(&key, [this] { ++deaths; }));
        health->onLostSHP.AddListener(engine::Delegate<>(&key, [this] { ++lostSHP; }));
        health->onDodged.AddListener(engine::Delegate<>(&key, [this] { ++dodges; }));
        health->onDamagePrevented.AddListener(engine::Delegate<>(&key, [this] { ++prevented; }));
        Step();  // first frame: vulnerable tags and the dodger
    }
    void TearDown() override { engine::Runtime::Get().Reset(); }
    // A frame is 0.02 s, so 50 frames make a second. The tests pick counts a frame or two off a
    // limit, such as 48 and 51, so rounding in the summed time does not decide them.
    static void Step(int frames = 1) { engine::Runtime::Get().StepFrames(frames, 0.02f); }
    // The containers go first: raising them adds full hearts, and they bound both hp and the room
    // for soul hearts. In another order the later call would change what the earlier one set. Soul
    // hearts are also cut to maxSHP.
    void Hearts(int maxHP, int hp, int shp) {
        health->SetMaxHP(maxHP);
        health->SetHP(hp);
        health->SetSHP(shp);
    }
    // The object has no collider, so physics never reports it; the test hands it to Contact itself
    // or adds a collider.
    GameObject* Toucher(const std::string& tag) {
        GameObject* go = GameObject::Create("toucher");
        go->tag = tag;
        return go;
    }

    GameObject* player = nullptr;
    PlayerHealth* health = nullptr;
    // Only the address of key matters: it is the owner under which the fixture registers its
    // listeners.
    int key = 0, hurts = 0, deaths = 0, lostSHP = 0, dodges = 0, prevented = 0;
};

TEST_F(PlayerHealthTest, SoulHeartsAbsorbFirstThenOneSecondOfInvincibility) {
    health->maxSHP = 3;
    Hearts(6, 6, 2);
    // Two points take the two soul hearts and the third takes hp from 6 to 5. Lost soul hearts are
    // counted per point, the hurt event once for the whole hit.
    health->TakeDamage(3);
    EXPECT_EQ(health->shp(), 0);
    EXPECT_EQ(health->hp(), 5);
    EXPECT_EQ(lostSHP, 2);
    EXPECT_EQ(hurts, 1);
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(health->isInvincible.value());
    Step(48);  // 0.96 s
    EXPECT_TRUE(health->isInvincible.value());
    // That makes 51 frames, 1.02 s, just past the full second.
    Step(3);
    EXPECT_FALSE(health->isInvincible.value());
}

TEST_F(PlayerHealthTest, AHitRaisesEachPointsEventsThenHurtThenDeath) {
    // Hurt listeners must find the hearts already counted down, and death comes last.
    std::vector<std::string> seen;
    health->onLostSHP.AddListener(engine::Delegate<>(&seen, [&] { seen.push_back("lost soul heart"); }));
    health->onSoulHPChangedTo.AddListener(
        engine::Delegate<int>(&seen, [&](int v) { seen.push_back("shp " + std::to_string(v)); }));
    health->onHealthChangedTo.AddListener(
        engine::Delegate<int>(&seen, [&](int v) { seen.push_back("hp " + std::to_string(v)); }));
    health->onHurt.AddListener(engine::Delegate<>(&seen, [&] { seen.push_back("hurt"); }));
    health->onDeath.AddListener(engine::Delegate<>(&seen, [&] { seen.push_back("death"); }));
    struct Case {
        const char* what;
        int maxHP, hp, shp, damage;
        std::vector<std::string> want;
    };
    // In the first row the two points run one after the other: the first raises the lost soul
    // heart and its new count, the second the new hp. Hurt follows once, after both.
    const Case cases[] = {
        {"a soul heart, then a heart", 6, 6, 1, 2, {"lost soul heart", "shp 0", "hp 5", "hurt"}},
        {"lethal", 3, 1, 1, 2, {"lost soul heart", "shp 0", "hp 0", "hurt", "death"}},
    };
    health->maxSHP = 3;
    for (const Case& c : cases) {
        Hearts(c.maxHP, c.hp, c.shp);
        // Setting up the hearts can raise the same change events, so the list is emptied just
        // before the hit.
        seen.clear();
        // The second case hits in the same frame as the first, while the player is still
        // invincible, and lands all the same: invincibility stops contacts, not a direct
        // TakeDamage.
        health->TakeDamage(c.damage);
        EXPECT_EQ(seen, c.want) << c.what;
    }
}

TEST_F(PlayerHealthTest, GainedSoulHeartNeedsARiseFromBelowTheRoomTheContainersLeave) {
    int gained = 0;
    health->onGainedSHP.AddListener(engine::Delegate<>(&gained, [&] { ++gained; }));
    struct Case {
        const char* what;
        int maxHP, shp, set;
        bool fires;
        int wantSHP;
    };
    // The event depends on the value asked for and the count held before, not on the count
    // reached. Asking for 4 while holding 3 fires though maxSHP keeps it at 3. With 19 containers
    // the room is 1 and one soul heart is not below it, so nothing fires.
    const Case cases[] = {
        {"a rise", 6, 0, 1, true, 1},
        {"capped by maxSHP, still a gain: 3 is below 20 - 6", 6, 3, 4, true, 3},
        {"19 containers, already one soul heart", 19, 1, 2, false, 1},
        {"20 containers leave no room", 20, 0, 1, false, 0},
        {"same value", 6, 2, 2, false, 2},
        {"a loss", 6, 2, 1, false, 1},
    };
    health->maxSHP = 3;
    for (const Case& c : cases) {
        Hearts(c.maxHP, c.maxHP, c.shp);
        // Filling in the starting soul hearts may itself count as a gain, so the counter starts
        // again here.
        gained = 0;
        health->SetSHP(c.set);
        EXPECT_EQ(gained, c.fires ? 1 : 0) << c.what;
        EXPECT_EQ(health->shp(), c.wantSHP) << c.what;
    }
}

TEST_F(PlayerHealthTest, ChangingTheContainers) {
    struct Case {
        int maxHP, hp, newMax, wantHP;
    };
    // New containers add as many hearts: from 4 of 6 to 8 containers gives 4 + 2 = 6. Lowering
    // clamps to the new maximum but leaves at least one heart, except when no container is left.
    const Case cases[] = {
        {6, 4, 8, 6},   // new containers arrive full
        {8, 6, 3, 3},   // lowering clamps
        {8, 0, 3, 1},   // lowering never kills: 0 hearts come back as 1
        {6, 6, 6, 6},   // same value
        {6, 3, 25, 17}, // clamped to 20, the 14 new containers full
        {6, 3, 0, 0},   // no containers, no hearts
    };
    for (const Case& c : cases) {
        health->SetMaxHP(c.maxHP);
        // Set after the old maximum, since raising the containers would add hearts to this
        // starting value.
        health->SetHP(c.hp);
        health->SetMaxHP(c.newMax);
        EXPECT_EQ(health->hp(), c.wantHP) << c.maxHP << " -> " << c.newMax << " with hp " << c.hp;
        EXPECT_EQ(health->maxHP(), std::min(c.newMax, 20));
    }
}

TEST_F(PlayerHealthTest, SoulHeartsOnlyFillTheRoomUnderTwenty) {
    health->maxSHP = 3;
    // 19 containers leave room for 20 - 19 = 1, so a request for 3 gives 1 even though maxSHP
    // allows 3.
    Hearts(19, 19, 3);
    EXPECT_EQ(health->shp(), 1);
    // The twentieth container takes the last place, and the soul heart pushed out raises onLostSHP
    // like one lost to a hit.
    health->SetMaxHP(20);
    EXPECT_EQ(health->shp(), 0);
    EXPECT_EQ(lostSHP, 1);
    health->SetSHP(2);
    EXPECT_EQ(health->shp(), 0);
    // More containers squeeze out soul hearts already held.
    Hearts(16, 16, 3);
    // 16 + 3 fits under 20, but 18 containers leave room for 2, so one of the three goes.
    health->SetMaxHP(18);
    EXPECT_EQ(health->shp(), 2);
    health->SetSHP(-4);
    EXPECT_EQ(health->shp(), 0);
}

TEST_F(PlayerHealthTest, TheTotalNeverPassesTwenty) {
    // The fixed seed repeats the same sequence on each run, so the step number in a failure points
    // to the same call again.
    engine::Rng rng(7);
    health->maxSHP = 6;
    for (int i = 0; i < 2000; ++i) {
        // The range reaches below 0 and above 20, so the setters have to clamp at both ends.
        const int v = rng.Range(-3, 24);
        switch (rng.Range(0, 5)) {
            case 0: health->SetMaxHP(v); break;
            case 1: health->SetHP(v); break;
            case 2: health->SetSHP(health->shp() + rng.Range(-2, 4)); break;
            case 3: health->Heal(rng.Range(0, 5)); break;
            default: health->TakeDamage(rng.Range(0, 3)); break;
        }
        // The limits are checked after each call, not just at the end, because a later call could
        // hide a breach. They also hold at 0 hearts, where the sequence simply goes on.
        ASSERT_LE(health->maxHP() + health->shp(), 20) << "step " << i;
        ASSERT_GE(health->maxHP(), 0);
        ASSERT_LE(health->maxHP(), 20);
        ASSERT_GE(health->hp(), 0);
        ASSERT_LE(health->hp(), health->maxHP());
        ASSERT_GE(health->shp(), 0);
        ASSERT_LE(health->shp(), health->maxSHP);
    }
}

TEST_F(PlayerHealthTest, StartingHeartsFillTheContainers) {
    std::vector<int> maxSeen, hpSeen;
    health->onMaxHPChangedTo.AddListener(engine::Delegate<int>(&key, [&](int v) { maxSeen.push_back(v); }));
    health->onHealthChangedTo.AddListener(engine::Delegate<int>(&key, [&](int v) { hpSeen.push_back(v); }));
    // One call sets the base, the containers and the hearts. Comparing whole lists also shows that
    // each event came exactly once, with no value in between.
    health->SetBaseMaxHP(5);
    EXPECT_EQ(health->baseMaxHP(), 5);
    EXPECT_EQ(health->maxHP(), 5);
    EXPECT_EQ(health->hp(), 5);
    EXPECT_EQ(maxSeen, std::vector<int>{5});
    EXPECT_EQ(hpSeen, std::vector<int>{5});
}

TEST_F(PlayerHealthTest, HealingClampsAndANegativeHealIsLoggedAndApplied) {
    int healed = 0;
    health->onHealed.AddListener(engine::Delegate<>(&key, [&] { ++healed; }));
    Hearts(6, 2, 0);
    health->Heal(10);
    EXPECT_EQ(health->hp(), 6);
    engine::LogCapture log;
    // A negative heal is not refused: 6 - 2 leaves 4, a warning is logged, and onHealed fires
    // again, which makes the count 2.
    health->Heal(-2);
    EXPECT_EQ(health->hp(), 4);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Player should not be healed a negative amount"));
    EXPECT_EQ(healed, 2);
}

TEST_F(PlayerHealthTest, DeathAtZeroHeartsAndAutoKill) {
    Hearts(3, 1, 0);
    // Two points against one heart stop at 0 rather than -1, and death is raised once.
    health->TakeDamage(2);
    EXPECT_EQ(health->hp(), 0);
    EXPECT_EQ(deaths, 1);
    Hearts(3, 3, 1);
    // AutoKill empties three full hearts in one call and raises onDeath again, so a player
    // refilled after dying can die a second time.
    health->AutoKill();
    EXPECT_EQ(health->hp(), 0);
    EXPECT_EQ(deaths, 2);
}

TEST_F(PlayerHealthTest, ContactsHurtByTagFragment) {
    struct Case {
        const char* tag;
        bool hurts;
    };
    // A tag counts when it contains a vulnerable fragment anywhere, with case respected:
    // BigEProjectileX holds EProjectile, while enemy does not hold Enemy.
    const Case cases[] = {{"Enemy", true},          {"EnemyChampion", true}, {"HarmfulToPlayer", true},
                          {"EProjectile", true},    {"BigEProjectileX", true}, {"Pickup", false},
                          {"Untagged", false},      {"enemy", false},          {"", false}};
    for (const Case& c : cases) {
        Hearts(10, 10, 0);
        Step(51);  // past the last hit's invincibility
        // The toucher has no AIComponent, so a harmful contact costs one heart.
        health->Contact(Toucher(c.tag));
        EXPECT_EQ(health->hp(), c.hurts ? 9 : 10) << c.tag;
    }
    // Removing one fragment leaves the others in force.
    health->RemoveVulnerability("EProjectile");
    EXPECT_FALSE(health->CheckIfVulnerable("EProjectile"));
    EXPECT_TRUE(health->CheckIfVulnerable("Enemy"));
}

TEST_F(PlayerHealthTest, ContactDamageComesFromTheEnemy) {
    Hearts(10, 10, 0);
    GameObject* brute = Toucher("Enemy");
    // With an AIComponent the contact costs its damageToPlayer, so 10 - 3 = 7 instead of 9.
    brute->AddComponent<AIComponent>()->damageToPlayer = 3;
    health->Contact(brute);
    EXPECT_EQ(health->hp(), 7);
}

TEST_F(PlayerHealthTest, InvincibilityBlocksHitsForItsDurationInScaledTime) {
    Hearts(10, 10, 0);
    GameObject* enemy = Toucher("Enemy");
    health->Contact(enemy);
    EXPECT_EQ(health->hp(), 9);
    // Blocked contacts must not renew the invincibility. These 45 frames plus the 6 after the
    // pause make 1.02 s since the first hit, so the last contact hurts only if the time still runs
    // from that hit.
    for (int i = 0; i < 45; ++i) {  // 0.9 s of contacts every frame
        health->Contact(enemy);
        Step();
    }
    EXPECT_EQ(health->hp(), 9);
    engine::Time::timeScale = 0.0f;  // paused: the second does not run out
    Step(100);
    health->Contact(enemy);
    EXPECT_EQ(health->hp(), 9);
    // timeScale is global, so the last stretch can run only after it is back at 1.
    engine::Time::timeScale = 1.0f;
    Step(6);
    health->Contact(enemy);
    EXPECT_EQ(health->hp(), 8);
    EXPECT_EQ(hurts, 2);
}

TEST_F(PlayerHealthTest, APlayerDeactivatedWhileInvincibleComesBackVulnerable) {
    Hearts(10, 10, 0);
    health->TakeDamage(1);
    ASSERT_TRUE(health->isInvincible.value());
    player->SetActive(false);
    player->SetActive(true);
    EXPECT_FALSE(health->isInvincible.value());
    // 60 frames, 1.2 s, outlast the original second, so a timer left over from before the
    // deactivation would show up here.
    Step(60);
    EXPECT_FALSE(health->isInvincible.value());
    // The flips must balance to 0: the release on deactivation and the end of the timer may not
    // both undo the same hit.
    EXPECT_EQ(health->isInvincible.GetFlipAmount(), 0);
}

TEST_F(PlayerHealthTest, AProtectedHitCostsNothingOnce) {
    Hearts(5, 5, 0);
    health->isProtected = true;
    health->Contact(Toucher("Enemy"));
    EXPECT_FALSE(health->isProtected);
    EXPECT_EQ(health->hp(), 5);
    EXPECT_EQ(prevented, 1);
    // The next contact lands in the same frame, so losing the protection gives no invincibility by
    // itself. The half second after a blocked hit in ShieldTest comes with the PreventDamage
    // component.
    health->Contact(Toucher("Enemy"));
    EXPECT_EQ(health->hp(), 4);
}

TEST_F(PlayerHealthTest, ARealCollisionWithAnEnemyHurts) {
    auto* body = player->AddComponent<engine::Rigidbody2D>();
    body->gravityScale = 0;
    player->AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
    Hearts(4, 4, 0);
    GameObject* enemy = Toucher("Enemy");
    // Two circles of radius 0.5 meet at a distance of 1. At 3 they are clear of each other, and at
    // 0.6 they overlap.
    enemy->transform()->SetPosition({3, 0, 0});
    enemy->AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
    Step(2);
    EXPECT_EQ(health->hp(), 4);
    enemy->transform()->SetPosition({0.6f, 0, 0});
    // The overlap lasts three frames but costs one heart, because the first contact makes the
    // player invincible.
    Step(3);
    EXPECT_EQ(health->hp(), 3);
}

// --- dodge ---------------------------------------------------------------------

class DodgeTest : public PlayerHealthTest {
protected:
    void SetUp() override {
        // The base set-up runs the first frame, in which the health builds its own dodger. The
        // roller tied to this controller has to replace it afterwards, or that frame would
        // overwrite it.
        PlayerHealthTest::SetUp();
        controllerObject = GameObject::Create("controller");
        stats = controllerObject->AddComponent<StatsHolder>();
        controller = controllerObject->AddComponent<PlayerController>();
        controller->stats = stats;
        health->dodger = DodgeRoller(controller);
    }
    GameObject* controllerObject = nullptr;
    StatsHolder* stats = nullptr;
    PlayerController* controller = nullptr;
};

TEST_F(DodgeTest, EffectiveChanceFromTheStatsCapAndTweaks) {
    struct Case {
        float dodge, cap, tweak, want;
    };
    // The cap is 60 percent scaled by its own stat: a cap bonus of 0.5 gives 0.9. The tweak is
    // added before the clamp, so 0.1 - 0.5 ends at 0 and 0.5 + 0.3 at 0.6.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f},    {0.25f, 0.0f, 0.0f, 0.25f}, {1.0f, 0.0f, 0.0f, 0.6f},
        {1.0f, 0.5f, 0.0f, 0.9f},    {0.1f, 0.0f, 0.15f, 0.25f}, {0.1f, 0.0f, -0.5f, 0.0f},
        // A tweak cannot lift the chance past the cap: the cap comes after it.
        {0.5f, 0.0f, 0.3f, 0.6f},    {0.2f, 0.5f, 1.0f, 0.9f},
    };
    for (const Case& c : cases) {
        // A new holder for each case keeps the bonuses of earlier rows from adding up.
        StatsHolder& s = *controllerObject->AddComponent<StatsHolder>();
        controller->stats = &s;
        if (c.dodge != 0) s[StatType::Dodge].AddMultiplierBonus(c.dodge);
        if (c.cap != 0) s[StatType::DodgeCapMod].AddMultiplierBonus(c.cap);
        struct Tweaker {
            float add;
            void On(engine::Object*, NotificationArg a) {
                if (auto* list = a.As<ValueModifierList>()) list->push_back(std::make_unique<AddValueModifier>(0, add));
            }
        } tweaker{c.tweak};
        // The tweaker lives for one pass of the loop, so it is registered just around the call and
        // removed before it goes out of scope. Otherwise a later notification would reach a dead
        // object.
        if (c.tweak != 0) AddObserver(&tweaker, &Tweaker::On, DodgeRoller::TweakDodgeNotification, controller);
        EXPECT_NEAR(health->dodger.EffectiveChance(), c.want, 1e-6f) << c.dodge << " " << c.cap << " " << c.tweak;
        if (c.tweak != 0) RemoveObserver(&tweaker, &Tweaker::On, DodgeRoller::TweakDodgeNotification, controller);
    }
}

TEST_F(DodgeTest, ThePityCounterForcesADodgeAfterOneOverChanceHits) {
    (*stats)[StatType::Dodge].AddMultiplierBonus(0.25f);  // chance 0.25: every 4th hit at the latest
    DodgeRoller& d = health->dodger;
    // With a chance of 0.25 the fourth roll is forced, since 1 / 0.25 = 4. Twenty seeds show that
    // the win does not come from a lucky draw.
    for (int seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(static_cast<uint64_t>(seed));
        d._consecutiveHitCtr = 1;
        for (int roll = 1; roll <= 3; ++roll) {
            d.Roll();  // won or lost, the counter grows
            EXPECT_EQ(d._consecutiveHitCtr, roll + 1);
        }
        // This copies the generator before the forced roll. If both give the same next number
        // afterwards, the roll drew nothing.
        engine::Rng untouched = engine::Random::Shared();
        EXPECT_TRUE(d.Roll()) << "seed " << seed;
        EXPECT_EQ(d._consecutiveHitCtr, 1);
        EXPECT_EQ(engine::Random::Shared().NextU32(), untouched.NextU32()) << "the forced dodge draws nothing";
    }
}

TEST_F(DodgeTest, RandomDodgesFollowTheChance) {
    (*stats)[StatType::Dodge].AddMultiplierBonus(0.1f);  // pity only after 10 hits
    engine::Random::InitState(99);
    int won = 0;
    for (int i = 0; i < 4000; ++i) {
        health->dodger._consecutiveHitCtr = 1;  // keep the pity rule out of the way
        won += health->dodger.Roll() ? 1 : 0;
    }
    // About 400 wins are expected with a standard deviation near 19, so the margin of 80 is about
    // four deviations.
    EXPECT_NEAR(won / 4000.0, 0.1, 0.02);
}

TEST_F(DodgeTest, ADodgeStopsAHit) {
    (*stats)[StatType::Dodge].AddMultiplierBonus(1.0f);  // capped at 0.6: pity at the 2nd hit
    Hearts(10, 10, 0);
    // 1 / 0.6 is about 1.67, and a counter of 2 is past it, so the dodge is forced and the test
    // needs no luck.
    health->dodger._consecutiveHitCtr = 2;
    health->Contact(Toucher("Enemy"));
    EXPECT_EQ(dodges, 1);
    EXPECT_EQ(health->hp(), 10);
    EXPECT_FALSE(health->isInvincible.value());  // a dodge gives no invincibility
}

TEST_F(DodgeTest, NoDodgeStatNeverDodges) {
    engine::Random::InitState(3);
    Hearts(20, 20, 0);
    GameObject* enemy = Toucher("Enemy");
    // The contacts are 51 frames apart, past the invincibility, so all 15 land and 20 - 15 = 5
    // remain. A chance of 0 must not trigger the pity rule either.
    for (int i = 0; i < 15; ++i) {
        health->Contact(enemy);
        Step(51);
    }
    EXPECT_EQ(dodges, 0);
    EXPECT_EQ(health->hp(), 5);
}

// --- small companions --------------------------------------------------------------

TEST_F(PlayerHealthTest, StartHalfHPTakesHalfTheContainersRoundedDown) {
    Hearts(7, 7, 0);
    GameObject* child = GameObject::Create("character");
    // The child is parented before it gets the component, so the player is already above it when
    // the component looks for the hearts. Half of 7 rounded down is 3, which leaves 4.
    child->transform()->SetParent(player->transform());
    child->AddComponent<StartHalfHP>();
    Step();
    EXPECT_EQ(health->hp(), 4);
}

TEST_F(PlayerHealthTest, StatModHealthFollowsTheMaxHPStatUpToItsCap) {
    struct Case {
        int base;
        float bonus;
        int cap, want;
    };
    // The result is rounded up and then capped: 5 * 1.1 = 5.5 gives 6, 20 * 1.5 = 30 stops at 20,
    // and 6 * 2 = 12 stops at this component's own cap of 10.
    const Case cases[] = {{6, 0.5f, 20, 9}, {20, 0.5f, 20, 20}, {5, 0.1f, 20, 6}, {6, 1.0f, 10, 10}};
    for (const Case& c : cases) {
        GameObject* holder = GameObject::Create("stats");
        auto* stats = holder->AddComponent<StatsHolder>();
        auto* mod = holder->AddComponent<StatModHealth>();
        mod->stats = stats;
        mod->health = health;
        mod->maxHP = c.cap;
        health->SetBaseMaxHP(c.base);
        // The component starts in this frame. No frame follows the bonus below, so the containers
        // must follow the stat at once.
        Step();
        (*stats)[StatType::MaxHP].AddMultiplierBonus(c.bonus);
        EXPECT_EQ(health->maxHP(), c.want) << c.base << " +" << c.bonus;
        // The holder is destroyed and a frame run, so that the old component no longer acts on the
        // shared health in the next case.
        engine::Object::Destroy(holder);
        Step();
    }
}

}  // namespace
}  // namespace kelvane::Player
