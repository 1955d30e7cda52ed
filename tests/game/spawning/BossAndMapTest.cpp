// Bosses on schedule (clearing the field, the arena), the endless loop's rising
// multipliers, the map set-up at run start, the point spawner and the forest finale.
#include <memory>

#include "SpawnFixture.h"
#include "core/GameTimer.h"
#include "core/PauseController.h"
#include "enemies/ForestMapRhogogSpawner.h"
#include "enemies/movement/MoveComponent2D.h"
#include "enemies/Spawner.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "meta/SaveSystem.h"

using namespace spawn_test;
using kelvane::BossSpawn;

namespace {
class BossAndMapTest : public SpawnFixture {
protected:
    // Unless told otherwise, a boss built here brings an arena. The health given replaces the
    // template's own.
    static BossSpawn Boss(GameObject* tpl, int hp, float at, Vector3 offset, bool killAll, bool noArena = false) {
        BossSpawn b;
        b.bossPrefab = tpl;
        b.maxHP = hp;
        b.timeToSpawn = at;
        b.spawnPosition = offset;
        b.killAllOnSpawn = killAll;
        b.dontSpawnArena = noArena;
        return b;
    }
    // Gives the first active copy in the pool that bears the template's name, or null while none
    // is out. The template itself is not looked at.
    GameObject* ActiveCopy(GameObject* tpl) {
        for (auto& r : pool->GetAllPooledObjects(tpl->name))
            if (r->activeInHierarchy()) return r.get();
        return nullptr;
    }
    // Counts only top-level clones. Copies that hang under another object are left out by the
    // parent check.
    int Arenas() {
        int n = 0;
        for (GameObject* g : engine::Runtime::Get().AllGameObjects())
            if (g->name == "Arena(Clone)" && g->transform()->parent() == nullptr) ++n;
        return n;
    }
};
}  // namespace

TEST_F(BossAndMapTest, BossArrivesOnScheduleAtItsOffsetWithScaledNumbersAndAnArena) {
    boss->arenaMonsterPrefab = arena;
    boss->healthMultiplier = 2.5f;
    boss->enemyDamage = 3;
    boss->cooldownRate = 1.5f;
    // Both pools are filled during this call, which is why their sizes can be checked before a
    // frame has run.
    boss->LoadSpawners({Boss(bossTpl, 41, 2.0f, {5, -1, 0}, false)});
    EXPECT_EQ(pool->GetAllPooledObjects("Ogre").size(), 2u);
    EXPECT_EQ(pool->GetAllPooledObjects("Arena").size(), 2u);
    // Six quarter-second frames reach 1.5 s, short of the boss's 2 s. The three frames further
    // down reach 2.25 s and pass it.
    Step(6);
    EXPECT_EQ(ActiveCopy(bossTpl), nullptr) << "before its time";
    EXPECT_EQ(Arenas(), 0);
    Step(3);
    GameObject* b = ActiveCopy(bossTpl);
    ASSERT_NE(b, nullptr);
    // The spawn position is an offset from the player: (3, 4) plus (5, -1) gives (8, 3).
    EXPECT_EQ(b->transform()->position(), Vector3(8, 3, 0));
    // 41 x 2.5 is 102.5, which becomes 102. The 100 set on the template plays no part, and current
    // health is filled to the same value.
    EXPECT_EQ(b->GetComponent<kelvane::Health>()->maxHP(), 102);
    EXPECT_EQ(b->GetComponent<kelvane::Health>()->HP, 102);
    EXPECT_EQ(b->GetComponent<kelvane::AIComponent>()->damageToPlayer, 3);
    // The rate divides the cooldown: the template's 6 s at a rate of 1.5 gives 4 s.
    EXPECT_FLOAT_EQ(b->GetComponent<kelvane::AIComponent>()->specialCooldown, 4.0f);
    // Created anew at the player, not drawn from the arena's pool.
    ASSERT_EQ(Arenas(), 1);
    for (auto& r : pool->GetAllPooledObjects("Arena")) EXPECT_FALSE(r->activeInHierarchy());
}

TEST_F(BossAndMapTest, ClearingTheFieldKillsEnemiesButNotChampions) {
    // The champion carries the tag EnemyChampion where the bat carries Enemy.
    GameObject* champion = MakeEnemy("Champion", "EnemyChampion", 5, 1, 1);
    // A cooldown of 100 s leaves room for a single batch per session, so the six bats and two
    // champions are not topped up while the test counts them.
    horde->LoadSpawners({Session(bat, 5, 100, 6, 100.0f, 0.0f, 100.0f), Session(champion, 5, 100, 2, 100.0f, 0.0f, 100.0f)});
    boss->LoadSpawners({Boss(bossTpl, 10, 1.0f, {0, 5, 0}, true, true)});
    Step(2);
    ASSERT_EQ(Active(bat), 6);
    ASSERT_EQ(Active(champion), 2);
    // Created only now so that it hears just the deaths of the clearing. Two frames have run (0.5
    // s), and the next three carry the time to 1.25 s, past the boss's 1 s.
    DeathCounter deaths;
    Step(3);
    int dead = 0;
    // A killed bat is still active at this moment, so the test looks for copies that are both
    // active and dead. An enemy merely switched off would not be counted.
    for (auto& r : pool->GetAllPooledObjects("Bat"))
        if (r->activeInHierarchy() && r->GetComponent<kelvane::Health>()->isDead()) ++dead;
    EXPECT_EQ(dead, 6);
    EXPECT_EQ(deaths.count, 6);
    // Counted, so that champions switched off by the clearing fail too.
    int standing = 0;
    for (auto& r : pool->GetAllPooledObjects("Champion"))
        if (r->activeInHierarchy() && !r->GetComponent<kelvane::Health>()->isDead()) ++standing;
    EXPECT_EQ(standing, 2);
    EXPECT_NE(ActiveCopy(bossTpl), nullptr);
    EXPECT_EQ(Arenas(), 0) << "dontSpawnArena";
}

TEST_F(BossAndMapTest, EndlessCyclesReplaceTheHordeMultipliersAndRaiseTheBoss) {
    kelvane::MapData map;
    map.endless = true;
    map.timeLimit = 2.0f;
    map.endlessLoopTime = 3.0f;
    // The map's own session lasts 1 s and is over before the first cycle begins at 2 s. The active
    // sessions counted in the loop are therefore the endless ones alone.
    map.spawnSessions = {Session(bat, 5, 1000, 1, 100.0f, 0.0f, 1.0f)};
    map.endlessSpawnSessions = {Session(bat, 4, 1000, 1, 100.0f, 0.0f, 100.0f)};
    auto* init = GameObject::Create("Init")->AddComponent<kelvane::MapInitializer>();
    init->hordeSpawner = horde;
    init->bossSpawner = boss;
    init->defaultMap = &map;
    // The first cycle must overwrite this value: the loop expects 2 after it, not 5 x 2 = 10.
    horde->healthMultiplier = 5.0f;  // as a darkness level would set it
    Step(2);
    EXPECT_EQ(horde->activeSpawners.size(), 1u) << "the map's own sessions first";
    EXPECT_EQ(init->endlessCycle(), 0);

    struct Cycle {
        float hp, eliteHp, speed, bossHp, cooldownRate;
        int enemyHp;
    };
    // With n as the cycle number, the values follow n cubed + 1 for health, n squared + 1 for
    // elite health, 1 + 0.2n for speed, 1 + 3n for boss health and 1 + 0.25n for cooldown rate.
    // For n = 2 that is 9, 5, 1.4, 7 and 1.5. The last column is the endless session's 4 health
    // times the health multiplier, so 4 x 9 = 36.
    const Cycle cycles[] = {{2, 2, 1.2f, 4, 1.25f, 8}, {9, 5, 1.4f, 7, 1.5f, 36}, {28, 10, 1.6f, 10, 1.75f, 112}};
    // The 2 frames already run plus 7 make 2.25 s, just past the time limit. Each later round adds
    // the 2 frames at the end of the loop body to its 10, and 12 frames are exactly 3 s.
    const int frames[] = {7, 10, 10};  // reach 2 s, then every 3 s (with the 2 frames below)
    for (int i = 0; i < 3; ++i) {
        Step(frames[i]);
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(init->endlessCycle(), i + 1);
        EXPECT_FLOAT_EQ(horde->healthMultiplier, cycles[i].hp);
        EXPECT_FLOAT_EQ(horde->eliteHealthMultiplier, cycles[i].eliteHp);
        EXPECT_NEAR(horde->speedMultiplier, cycles[i].speed, 1e-5f);
        EXPECT_FLOAT_EQ(horde->eliteSpeedMultiplier, 1.0f);
        EXPECT_FLOAT_EQ(boss->healthMultiplier, cycles[i].bossHp);
        EXPECT_FLOAT_EQ(boss->cooldownRate, cycles[i].cooldownRate);
        // Each cycle's sessions run beside the older ones, and its first batch carries
        // the new multiplier.
        Step(2);
        EXPECT_EQ(horde->activeSpawners.size(), static_cast<size_t>(i + 1));
        int withHp = 0;
        for (auto& r : pool->GetAllPooledObjects("Bat"))
            if (r->activeInHierarchy() && r->GetComponent<kelvane::Health>()->maxHP() == cycles[i].enemyHp) ++withHp;
        // Each session drops one bat and then waits 100 s. Since 8, 36 and 112 differ, exactly one
        // bat can match the current cycle, and older bats keep the health they were spawned with.
        EXPECT_EQ(withHp, 1);
    }
}

TEST_F(BossAndMapTest, RunStartLoadsTheSelectedMapOrTheDefaultAndCreatesTheScenery) {
    // Counting a kind the map in use never pooled is reported: both counts are asked each time.
    ExpectLoggedErrors();
    for (bool select : {false, true}) {
        // GoogleTest has already run SetUp once; calling it again gives each round its own pool,
        // spawners and templates. The scenery and the maps come after it because they refer to
        // those new templates.
        SetUp();
        GameObject* scenery = GameObject::Create("ForestScenery", engine::Runtime::Get().templateScene());
        kelvane::MapData fallback, chosen;
        fallback.spawnSessions = {Session(bat, 5, 100, 2, 100.0f, 0.0f, 100.0f)};
        // The two maps differ in both kind and number of enemies, two bats against one elite, so
        // the counts below show which one was loaded.
        chosen.spawnSessions = {Session(elite, 5, 100, 1, 100.0f, 0.0f, 100.0f, true)};
        chosen.bossSpawns = {Boss(bossTpl, 10, 0.5f, {1, 0, 0}, false, true)};
        chosen.mapPrefab = scenery;
        // This is a static that outlives a round, so it is written in both rounds, with null
        // standing for no selection.
        kelvane::SelectedMap::MapData = select ? &chosen : nullptr;
        auto* init = GameObject::Create("Init")->AddComponent<kelvane::MapInitializer>();
        init->hordeSpawner = horde;
        init->bossSpawner = boss;
        init->defaultMap = &fallback;
        // Four frames make 1 s, enough for the chosen map's boss, due at 0.5 s.
        Step(4);
        EXPECT_EQ(kelvane::MapInitializer::mapInUse, select ? &chosen : &fallback);
        EXPECT_EQ(Active(bat), select ? 0 : 2);
        EXPECT_EQ(Active(elite), select ? 1 : 0);
        EXPECT_EQ(ActiveCopy(bossTpl) != nullptr, select);
        int sceneries = 0;
        // Copies get the suffix "(Clone)", so the template, which bears the plain name, is not
        // counted.
        for (GameObject* g : engine::Runtime::Get().AllGameObjects())
            if (g->name == "ForestScenery(Clone)") ++sceneries;
        EXPECT_EQ(sceneries, select ? 1 : 0);
    }
}

TEST_F(BossAndMapTest, PointSpawnerEmitsOnePerPointMovingAwayFromIt) {
    GameObject* spore = GameObject::Create("Spore", engine::Runtime::Get().templateScene());
    spore->AddComponent<kelvane::MoveComponent2D>();
    GameObject* owner = GameObject::Create("Mushroom");
    owner->transform()->SetPosition({1, 1, 0});
    auto* sp = owner->AddComponent<kelvane::Spawner>();
    sp->spawnedObject = spore;
    sp->initialSpeed = 4;
    const Vector3 points[] = {{4, 5, 0}, {1, -2, 0}};
    for (Vector3 p : points) {
        GameObject* pt = GameObject::Create("Point");
        pt->transform()->SetParent(owner->transform());
        // These are world coordinates even though the point is already a child of the owner at (1,
        // 1). The checks below compare the spawned positions with the same values.
        pt->transform()->SetPosition(p);
        sp->spawnPoints.emplace_back(pt->transform());
    }
    // The spawner fills its pool during this frame, so Spawn is called only afterwards.
    Step(1);
    EXPECT_EQ(pool->GetAllPooledObjects("Spore").size(), 100u);
    sp->Spawn();
    std::vector<GameObject*> out;
    for (auto& r : pool->GetAllPooledObjects("Spore"))
        if (r->activeInHierarchy()) out.push_back(r.get());
    ASSERT_EQ(out.size(), 2u);
    // The velocity is the unit vector from owner to point times the initial speed. From (1, 1) to
    // (4, 5) is (3, 4) with length 5, so (0.6, 0.8) x 4 = (2.4, 3.2). The second point lies
    // straight below and gives (0, -4).
    const engine::Vector2 expected[] = {{2.4f, 3.2f}, {0, -4}};
    for (int i = 0; i < 2; ++i) {
        // Comparing by index relies on the pool handing out its copies in the order of the points.
        EXPECT_EQ(out[i]->transform()->position(), points[i]);
        engine::Vector2 v = out[i]->GetComponent<kelvane::MoveComponent2D>()->vector();
        EXPECT_NEAR(v.x, expected[i].x, 1e-4f);
        EXPECT_NEAR(v.y, expected[i].y, 1e-4f);
    }
}

namespace {
// Adds a forest of three trees, a run clock, a pause controller and the unlock panel to the spawn
// scene. A test kills a tree, posts the warning and then kills the boss, and can read the clock
// between these steps.
class ForestFinaleTest : public SpawnFixture {
protected:
    void SetUp() override {
        SpawnFixture::SetUp();
        // The save data is static, so an unlock left by an earlier test would otherwise decide
        // whether the panel appears.
        kelvane::SaveSystem::data = kelvane::SaveData{};
        GameObject::Create("Pause")->AddComponent<kelvane::PauseController>();
        // No limit: it only counts, and the tests post the last-second warning themselves.
        timer = GameObject::Create("Timer")->AddComponent<kelvane::GameTimer>();
        forestObj = GameObject::Create("Forest");
        for (float x : {-6.0f, 0.0f, 6.0f}) {
            GameObject* tree = GameObject::Create("Tree");
            tree->transform()->SetParent(forestObj->transform());
            tree->transform()->SetPosition({x, 8, 0});
            tree->AddComponent<kelvane::Health>()->SetMaxHP(10);
            trees.push_back(tree);
        }
        walker = GameObject::Create("WalkingTree", engine::Runtime::Get().templateScene());
        rhogog = GameObject::Create("Rhogog", engine::Runtime::Get().templateScene());
        rhogog->AddComponent<kelvane::Health>()->_maxHP = 50;
        panel = GameObject::Create("SporeGunPanel");
        confirm = GameObject::Create("Confirm")->AddComponent<engine::Button>();
        panel->SetActive(false);
        forest = forestObj->AddComponent<kelvane::ForestMapRhogogSpawner>();
        // The templates, panel and button are assigned before the first frame runs, so the
        // component has them by the time it is updated.
        forest->walkingTreePrefab = walker;
        forest->rhogogPrefab = rhogog;
        forest->sporeGunUnlockedUI = panel;
        forest->sporeGunUIConfirm = confirm;
        Step(1);
    }
    // Stands in for the timer's own post. The tests look for the boss straight afterwards, without
    // a frame in between.
    void OneSecondLeft() { kelvane::NotificationCenter::instance().PostNotification("GameTimer.OneSecondLeftNotification"); }
    // Run time counted over one second of play: 0 while the finale holds the clock.
    float ClockOverOneSecond() {
        // Four frames of 0.25 s add up to exactly 1 with no rounding, so the result can be
        // compared with 0 and 1 directly.
        const float before = timer->timer;
        Step(4);
        return timer->timer - before;
    }
    // Inactive copies are included, unlike in ActiveCopy, so a boss that has died and been
    // switched off would still be counted.
    std::vector<GameObject*> Named(const std::string& name) {
        std::vector<GameObject*> out;
        for (GameObject* g : engine::Runtime::Get().AllGameObjects())
            if (g->name == name + "(Clone)") out.push_back(g);
        return out;
    }
    GameObject* forestObj = nullptr;
    std::vector<GameObject*> trees;
    GameObject* walker = nullptr;
    GameObject* rhogog = nullptr;
    GameObject* panel = nullptr;
    engine::Button* confirm = nullptr;
    kelvane::GameTimer* timer = nullptr;
    kelvane::ForestMapRhogogSpawner* forest = nullptr;
};
}  // namespace

// The same warning brings the boss in the next test, where a tree has died first.
TEST_F(ForestFinaleTest, NoTreeKilledMeansNoFinale) {
    OneSecondLeft();
    EXPECT_EQ(forest->finaleBoss(), nullptr);
    EXPECT_TRUE(Named("Rhogog").empty());
}

TEST_F(ForestFinaleTest, FirstTreeDeathWakesTheTreesAndTheFinaleBossUnlocksTheSporeGunOnce) {
    // One death is enough: the two living trees are switched off as well, and a walker appears for
    // each of the three.
    trees[1]->GetComponent<kelvane::Health>()->AutoKill(true);
    EXPECT_TRUE(forest->treesActivated);
    for (GameObject* t : trees) EXPECT_FALSE(t->activeSelf());
    auto walkers = Named("WalkingTree");
    ASSERT_EQ(walkers.size(), 3u);
    // Walkers are made in the order of the trees, so the first one stands where the tree at x = -6
    // was.
    EXPECT_EQ(walkers[0]->transform()->position(), Vector3(-6, 8, 0));

    OneSecondLeft();
    GameObject* b = forest->finaleBoss();
    ASSERT_NE(b, nullptr);
    // The fixture has a player at (3, 4), but this test never hands it to the forest component,
    // and the position is measured from the origin.
    EXPECT_EQ(b->transform()->position(), Vector3(20, 0, 0)) << "no player: 20 to the right of the origin";
    EXPECT_FLOAT_EQ(ClockOverOneSecond(), 0.0f) << "the last second waits for the boss";

    b->GetComponent<kelvane::Health>()->AutoKill(true);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(kelvane::PauseController::isPaused());
    EXPECT_FALSE(timer->_isPlaying) << "held until the panel is confirmed";
    ASSERT_TRUE(kelvane::SaveSystem::data->gunUnlocks.has_value());
    // The unlock is already in the save data while the panel is still open; it does not wait for
    // the confirmation.
    EXPECT_TRUE(kelvane::SaveSystem::data->gunUnlocks->unlocks.at(8));
    // Runs the click handlers directly, so no pointer input or extra frame is needed to close the
    // panel and lift the pause.
    confirm->onClick.Invoke();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(kelvane::PauseController::isPaused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FLOAT_EQ(ClockOverOneSecond(), 1.0f) << "the run goes on to its end";
}

TEST_F(ForestFinaleTest, AnUnlockedSporeGunSkipsThePanelAndEndlessMapsSkipTheBoss) {
    kelvane::SaveSystem::data->gunUnlocks = kelvane::UnlockData(10);
    // Set before the boss dies, because its death is the moment when the flag decides between
    // opening the panel and letting the clock run on.
    kelvane::SaveSystem::data->gunUnlocks->unlocks[8] = true;
    trees[0]->GetComponent<kelvane::Health>()->AutoKill(true);
    OneSecondLeft();
    ASSERT_NE(forest->finaleBoss(), nullptr);
    EXPECT_FLOAT_EQ(ClockOverOneSecond(), 0.0f) << "the last second waits for the boss";
    forest->finaleBoss()->GetComponent<kelvane::Health>()->AutoKill(true);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(kelvane::PauseController::isPaused());
    EXPECT_FLOAT_EQ(ClockOverOneSecond(), 1.0f) << "the run goes on to its end at once";

    kelvane::MapData endless;
    endless.endless = true;
    // The map in use is set by hand since no MapInitializer exists here. The trees are still awake
    // from above, so the missing tree death cannot be what holds the boss back.
    kelvane::MapInitializer::mapInUse = &endless;
    OneSecondLeft();
    // The one copy found is the boss killed earlier in this test.
    EXPECT_EQ(Named("Rhogog").size(), 1u) << "no second boss on an endless map";
}
