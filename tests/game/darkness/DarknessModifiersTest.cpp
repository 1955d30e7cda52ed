// Each kind of darkness modifier seen in the run it changes: the horde and the boss as
// they come out of the spawners, the experience a gem gives, and the late rise in
// enemy damage. The ladder applies levels 0..L in order and nothing for a negative L.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/Health.h"
#include "combat/pools/ObjectPooler.h"
#include "core/GameTimer.h"
#include "core/run/DifficultyInitializer.h"
#include "enemies/BossSpawner.h"
#include "enemies/DifficultyModifier.h"
#include "enemies/HordeSpawner.h"
#include "enemies/MapData.h"
#include "enemies/ai/AIComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "player/PlayerXP.h"
#include "testkit/game/GameTest.h"

using namespace kelvane;
using engine::GameObject;

namespace {

/// What a player meets from one spawn of each kind.
struct Met {
    // Health, speeds, damage and the boss's special cooldown are read from the spawned copies, not
    // from the spawners, so a modifier counts only once it has reached an enemy.
    int normalHP = 0, eliteHP = 0, bossHP = 0;
    float normalSpeed = 0, eliteSpeed = 0;
    int normalDamage = 0, eliteDamage = 0, bossDamage = 0;
    float bossCooldown = 0;
    int firstBatch = 0;
    // Compares floats exactly, which holds because the values and percentages used here, such as 2
    // x 1.5 = 3, have exact binary forms.
    bool operator==(const Met&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Met& m) {
    return o << "{hp " << m.normalHP << "/" << m.eliteHP << "/" << m.bossHP << ", speed " << m.normalSpeed << "/"
             << m.eliteSpeed << ", damage " << m.normalDamage << "/" << m.eliteDamage << "/" << m.bossDamage
             << ", boss cooldown " << m.bossCooldown << ", first batch " << m.firstBatch << "}";
}

// A run in miniature: a pool, a player, both spawners and the initializer over them,
// stepped in quarter seconds.
class DarknessModifiersTest : public testkit::GameTest {
public:
    DarknessModifiersTest() : GameTest(Options{.seed = 3, .devices = {}, .settings = false}) {}

protected:
    // A quarter is exact in binary, so dividing seconds by it gives whole frame counts: 779 s is
    // 3116 frames.
    static constexpr float kDt = 0.25f;

    void SetUp() override {
        GameTest::SetUp();
        // SetUp also runs in the middle of a test body, so the ladder of the case before is
        // dropped here. The list goes first because it points into what owned holds.
        list.mods.clear();
        owned.clear();
        pool = GameObject::Create("Pool")->AddComponent<ObjectPooler>();
        player = GameObject::Create("Player");
        player->tag = "Player";
        GameObject* spawners = GameObject::Create("Spawners");
        horde = spawners->AddComponent<HordeSpawner>();
        horde->playerTransform = player->transform();
        horde->spawnRadius = 10;
        boss = spawners->AddComponent<BossSpawner>();
        boss->playerTransform = player->transform();
        init = spawners->AddComponent<DifficultyInitializer>();
        init->hordeSpawner = horde;
        init->bossSpawner = boss;
        init->modList = &list;
        bat = Enemy("Bat", "Enemy", 2, 4, 0);
        elite = Enemy("Brute", "Enemy", 3, 6, 0);
        ogre = Enemy("Ogre", "EnemyChampion", 1, 1, 6);
    }
    static GameObject* Enemy(const std::string& name, const std::string& tag, float speed, float accel, float cooldown) {
        // Created in the template scene, so it serves as the model for copies and is not itself an
        // enemy in the run.
        GameObject* t = GameObject::Create(name, engine::Runtime::Get().templateScene());
        t->tag = tag;
        t->AddComponent<Health>()->_maxHP = 1;
        auto* ai = t->AddComponent<AIComponent>();
        ai->baseMaxMoveSpeed = speed;
        ai->baseAcceleration = accel;
        ai->specialCooldown = cooldown;
        return t;
    }
    static SpawnSession Session(GameObject* monster, int hp, bool isElite) {
        SpawnSession s;
        s.monsterPrefab = monster;
        s.HP = hp;
        s.maximum = 100;
        // Four normals or a single elite per batch. Four leaves a whole number when raised by
        // half, 4 x 1.5 = 6.
        s.numPerSpawn = isElite ? 1 : 4;
        s.spawnCooldown = 1000;  // one batch each
        s.duration = 1000;
        s.isElite = isElite;
        return s;
    }
    static void Step(int frames) { engine::Runtime::Get().StepFrames(frames, kDt); }
    // Returns the first active copy, or null when none is out; pooled copies that are inactive do
    // not count.
    GameObject* Active(GameObject* tpl) {
        for (auto& r : pool->GetAllPooledObjects(tpl->name))
            if (r->activeInHierarchy()) return r.get();
        return nullptr;
    }
    int CountActive(GameObject* tpl) { return horde->CountActiveObjects(tpl->name); }

    /// Applies the level, lets one batch of each kind and the boss out and reads them.
    Met Play(int level) {
        // Difficulty goes in before the sessions load, so the first batch already comes out with
        // the changed multipliers.
        init->ApplyDifficulty(level);
        horde->LoadSpawners({Session(bat, 40, false), Session(elite, 200, true)});
        BossSpawn b;
        b.bossPrefab = ogre;
        b.maxHP = 1000;
        b.timeToSpawn = 0.5f;
        b.dontSpawnArena = true;
        boss->LoadSpawners({b});
        // Four frames make one second, enough to pass the boss's half second but far short of the
        // 1000 s to a second batch.
        Step(4);
        Met m;
        GameObject* n = Active(bat);
        GameObject* e = Active(elite);
        GameObject* o = Active(ogre);
        // A missing kind fails the test here and returns zeros, so the reads below never touch a
        // null pointer.
        if (!n || !e || !o) {
            ADD_FAILURE() << "a kind did not spawn";
            return m;
        }
        m.normalHP = n->GetComponent<Health>()->maxHP();
        m.eliteHP = e->GetComponent<Health>()->maxHP();
        m.bossHP = o->GetComponent<Health>()->maxHP();
        m.normalSpeed = n->GetComponent<AIComponent>()->maxMoveSpeed;
        m.eliteSpeed = e->GetComponent<AIComponent>()->maxMoveSpeed;
        m.normalDamage = n->GetComponent<AIComponent>()->damageToPlayer;
        m.eliteDamage = e->GetComponent<AIComponent>()->damageToPlayer;
        m.bossDamage = o->GetComponent<AIComponent>()->damageToPlayer;
        m.bossCooldown = o->GetComponent<AIComponent>()->specialCooldown;
        m.firstBatch = CountActive(bat);
        return m;
    }

public:
    /// Appends a level of kind T to the ladder.
    template <class T>
    T* Add() {
        // The vector may move its pointers as it grows, but the modifiers themselves stay put, so
        // the raw pointers in the list and the one returned remain valid until the next SetUp.
        owned.push_back(std::make_unique<T>());
        T* m = static_cast<T*>(owned.back().get());
        list.mods.push_back(m);
        return m;
    }

protected:
    DifficultyModList list;
    std::vector<std::unique_ptr<DifficultyModifier>> owned;
    ObjectPooler* pool = nullptr;
    GameObject* player = nullptr;
    HordeSpawner* horde = nullptr;
    BossSpawner* boss = nullptr;
    DifficultyInitializer* init = nullptr;
    GameObject *bat = nullptr, *elite = nullptr, *ogre = nullptr;
};

// The night with no darkness: what every case below changes one thing of.
const Met kPlain{.normalHP = 40, .eliteHP = 200, .bossHP = 1000, .normalSpeed = 2, .eliteSpeed = 3,
                 .normalDamage = 1, .eliteDamage = 1, .bossDamage = 1, .bossCooldown = 6, .firstBatch = 4};

// One modifier to add and the one change it should make to the plain result.
struct Case {
    const char* name;
    std::function<void(DarknessModifiersTest&)> add;
    std::function<void(Met&)> expect;
};

}  // namespace

TEST_F(DarknessModifiersTest, EachSpawnerModifierChangesOnlyWhatItNames) {
    const std::vector<Case> cases = {
        {"plain level", [](auto& t) { t.template Add<DifficultyModifier>(); }, [](Met&) {}},
        {"horde health", [](auto& t) { t.template Add<SmallEnemyHPModifier>()->additionalHPPercent = 0.25f; },
         [](Met& m) { m.normalHP = 50; }},
        {"horde speed", [](auto& t) { t.template Add<SmallEnemySpeedModifier>()->additionalSpeedPercent = 0.5f; },
         [](Met& m) { m.normalSpeed = 3; }},
        {"horde numbers", [](auto& t) { t.template Add<SmallEnemySpawnModifier>()->additionalSpawnRatePercent = 0.5f; },
         [](Met& m) { m.firstBatch = 6; }},
        {"elite health", [](auto& t) { t.template Add<EliteHPModifier>()->additionalHPPercent = 0.5f; },
         [](Met& m) { m.eliteHP = 300; }},
        {"elite speed", [](auto& t) { t.template Add<EliteSpeedModifier>()->additionalSpeedPercent = 1.0f; },
         [](Met& m) { m.eliteSpeed = 6; }},
        {"elite damage", [](auto& t) { t.template Add<EliteDamageModifier>()->additionalDamage = 2; },
         [](Met& m) { m.eliteDamage = 3; }},
        {"boss health", [](auto& t) { t.template Add<BossHPModifier>()->additionalHPPercent = 0.5f; },
         [](Met& m) { m.bossHP = 1500; }},
        {"boss damage", [](auto& t) { t.template Add<BossDamageModifier>()->additionalDamage = 2; },
         [](Met& m) { m.bossDamage = 3; }},
        {"boss cooldowns", [](auto& t) { t.template Add<BossCDRModifier>()->cooldownReduction = 1.0f; },
         [](Met& m) { m.bossCooldown = 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh scene. Tearing down first pairs with the SetUp the framework
        // already ran, and the last SetUp here is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        Add<DifficultyModifier>();  // level 0 changes nothing
        // The case's modifier lands at index 1, so playing level 1 applies the neutral entry and
        // then this one.
        c.add(*this);
        Met expected = kPlain;
        c.expect(expected);
        EXPECT_EQ(Play(1), expected);
    }
}

TEST_F(DarknessModifiersTest, LevelsStackUpToTheChosenOneAndNoFurther) {
    for (int i = 0; i < 4; ++i) Add<SmallEnemyHPModifier>()->additionalHPPercent = 0.25f;
    struct Row {
        int level;
        float multiplier;
    };
    // The multiplier is 1 plus a quarter for each level applied. Level 2 applies entries 0 to 2,
    // giving 1.75; level 9 runs out after the four entries and stops at 2.
    for (const Row& r : {Row{-1, 1.0f}, Row{0, 1.25f}, Row{2, 1.75f}, Row{9, 2.0f}}) {
        SCOPED_TRACE(r.level);
        // Put back to 1 because the ladder adds to what is there, and one row would carry over
        // into the next.
        horde->healthMultiplier = 1;
        init->ApplyDifficulty(r.level);
        EXPECT_FLOAT_EQ(horde->healthMultiplier, r.multiplier);
    }
    // Three levels of a quarter each: the horde's forty hearts become seventy.
    horde->healthMultiplier = 1;
    EXPECT_EQ(Play(2).normalHP, 70);
}

TEST_F(DarknessModifiersTest, LessExperienceAndFewerCardsReachTheRun) {
    auto* xp = player->AddComponent<Player::PlayerXP>();
    int32_t choices = 5;
    int changes = 0;
    // Counts change events for as long as the subscription lives, which is to the end of the test.
    engine::Subscription watch = xp->xpMultiplier.ChangedEvent.Subscribe([&](StatMod*) { ++changes; });
    Add<ReduceXPModifier>()->xpReduction = 0.2f;
    Add<ReducePowerupChoicesModifier>()->amountToReduce = 2;
    // Level 1 applies both entries: the experience cut at index 0 and the two cards fewer at index
    // 1, 5 - 2 = 3. The target carries a pointer to the local count so that the list can change
    // it.
    list.Apply(1, horde, boss, DifficultyGameTarget{&choices, xp});
    EXPECT_EQ(choices, 3);
    EXPECT_EQ(changes, 1);
    xp->GainXP(10);
    EXPECT_FLOAT_EQ(xp->xp, 8.0f);
    // A second reduction multiplies in: 0.8 x 0.8 of every gain.
    list.Apply(0, horde, boss, DifficultyGameTarget{&choices, xp});
    EXPECT_EQ(choices, 3) << "level 0 is the first entry only";
    xp->GainXP(10);
    EXPECT_FLOAT_EQ(xp->xp, 8.0f + 6.4f);
}

TEST_F(DarknessModifiersTest, LateDamageArrivesWithTheLastMinutesOfTheRun) {
    auto* timer = GameObject::Create("Timer")->AddComponent<GameTimer>();
    // The rise is due when 120 s remain, at 900 - 120 = 780 s.
    timer->timeLimit = 900;
    auto* late = Add<EnemyDamageModifierAfterTime>();
    late->additionalDamage = 2;
    late->timeRemainingToActivate = 120;
    init->ApplyDifficulty(0);
    SpawnSession s = Session(bat, 10, false);
    s.spawnCooldown = 10;
    s.numPerSpawn = 1;
    // High enough that the cap cannot stop the one spawn every ten seconds, some 78 of them by 780
    // s.
    s.maximum = 1000;
    horde->LoadSpawners({s});
    // 779 s in: still the night's own damage, on the enemies out so far.
    Step(static_cast<int>(779 / kDt));
    EXPECT_EQ(horde->enemyDamage, 1);
    GameObject* early = Active(bat);
    ASSERT_NE(early, nullptr);
    // Moves from 779 s to 781 s, just across the mark: 1 + 2 = 3 for enemies still to come.
    Step(static_cast<int>(2 / kDt));
    EXPECT_EQ(horde->enemyDamage, 3);
    EXPECT_EQ(early->GetComponent<AIComponent>()->damageToPlayer, 1) << "an enemy already out keeps its damage";
    // One full spawn cooldown, so at least one enemy comes out after the rise.
    Step(static_cast<int>(10 / kDt));
    int hitHarder = 0;
    for (auto& r : pool->GetAllPooledObjects(bat->name))
        if (r->activeInHierarchy() && r->GetComponent<AIComponent>()->damageToPlayer == 3) ++hitHarder;
    EXPECT_GT(hitHarder, 0) << "enemies spawned after 780 s hit harder";
}
