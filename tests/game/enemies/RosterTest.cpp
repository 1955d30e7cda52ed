// The whole cast as authored, in a headless fight. Every enemy kind comes from its
// pool onto the ring, closes in, uses its special (the effect of the special is looked
// for: shots in the air, a lob on its way, a beam shown, minions out, a charge, a fuse
// that kills it), costs the player a heart, dies and goes back to its pool. Every boss
// arrives with its own entrance and banner and runs its pattern step by step in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/EnemyAreaProjectile.h"
#include "combat/Health.h"
#include "combat/pools/DamageType.h"
#include "enemies/AILasersSpecial.h"
#include "enemies/AIPickRandomSpecial.h"
#include "enemies/AIRandomAreaProjectileSpecial.h"
#include "enemies/AIRunAtSpecial.h"
#include "enemies/AISequenceSpecial.h"
#include "enemies/AIShootSpecial.h"
#include "enemies/AISpawnPrefabNearPlayer.h"
#include "enemies/AISpawnSpecial.h"
#include "enemies/AISuicideSpecial.h"
#include "enemies/BossEntrance.h"
#include "enemies/BossSpawner.h"
#include "enemies/Spawner.h"
#include "enemies/ai/AIComponent.h"
#include "enemies/movement/MoveComponent2D.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "frontend/localization/LocalizationSystem.h"
#include "perks/triggers/NotificationTriggers.h"
#include "testkit/game/NotificationLog.h"
#include "EnemyField.h"

namespace kelvane {
namespace {
using engine::AssetDatabase;
using engine::GameObject;
using engine::Vector3;

using RosterTest = testkit::EnemyField;

// Whether a special's effect has shown since the probe was made.
using Probe = std::function<bool()>;

// Active copies of tag; 0 for a pool not registered yet (a minion's pool is made by
// its summoner's first use).
int ActiveCount(ObjectPooler* pool, const std::string& tag) {
    auto list = pool->pooledObjectsDictionary.find(tag);
    if (list == pool->pooledObjectsDictionary.end()) return 0;
    int n = 0;
    for (auto& r : list->second)
        if (r.get() && r->activeInHierarchy()) ++n;
    return n;
}

// Fires once more copies of tag are out than at the fewest seen since it was made, so
// copies that time out or die in between do not hide new ones.
Probe CountRises(ObjectPooler* pool, const std::string& tag) {
    int low = ActiveCount(pool, tag);
    return [=]() mutable {
        const int n = ActiveCount(pool, tag);
        low = std::min(low, n);
        return n > low;
    };
}

GameObject* DirectChildTagged(GameObject* enemy, const std::string& tag) {
    GameObject* found = nullptr;
    for (int i = 0; i < enemy->transform()->childCount(); ++i)
        if (GameObject* g = enemy->transform()->GetChild(i)->gameObject(); g->CompareTag(tag)) found = g;
    return found;
}

// The probes of a special, one per step it takes (a sequence gives one per member, a
// random pick one that fires on any member); specials with nothing to see give none.
std::vector<Probe> ProbesOf(const AISpecial* special, GameObject* enemy, ObjectPooler* pool);

Probe ProbeOf(const AISpecial* s, GameObject* enemy, ObjectPooler* pool) {
    if (auto* shoot = dynamic_cast<const AIShootSpecial*>(s)) {
        return CountRises(pool, shoot->projectileOPTag);
    }
    if (dynamic_cast<const AIRandomAreaProjectileSpecial*>(s)) {
        size_t low = engine::FindObjectsOfType<EnemyAreaProjectile>().size();
        return [=]() mutable {
            const size_t n = engine::FindObjectsOfType<EnemyAreaProjectile>().size();
            low = std::min(low, n);
            return n > low;
        };
    }
    if (auto* lasers = dynamic_cast<const AILasersSpecial*>(s)) {
        GameObject* beam = DirectChildTagged(enemy, lasers->laserTag);
        EXPECT_NE(beam, nullptr) << enemy->name << " has no beam for its lasers";
        EXPECT_NE(DirectChildTagged(enemy, lasers->windupTag), nullptr) << enemy->name << " shows no warning";
        if (!beam) return [] { return false; };
        return [beam] { return beam->activeSelf(); };
    }
    if (auto* near = dynamic_cast<const AISpawnPrefabNearPlayer*>(s)) {
        return CountRises(pool, near->enemyPrefab->name);
    }
    if (dynamic_cast<const AISpawnSpecial*>(s)) {
        Spawner* spawner = enemy->GetComponentInChildren<Spawner>();
        EXPECT_NE(spawner, nullptr) << enemy->name << " has nothing to spawn from";
        if (!spawner) return [] { return false; };
        return CountRises(pool, spawner->spawnedObject->name);
    }
    if (dynamic_cast<const AISuicideSpecial*>(s)) return [enemy] { return !enemy->activeInHierarchy(); };
    if (auto* run = dynamic_cast<const AIRunAtSpecial*>(s)) {
        auto* mover = enemy->GetComponent<MoveComponent2D>();
        const float runSpeed = run->runSpeed;
        EXPECT_GT(runSpeed, 1.5f * enemy->GetComponent<AIComponent>()->maxMoveSpeed) << "a charge outruns the walk";
        return [=] { return mover->vector().magnitude() > 0.7f * runSpeed; };
    }
    if (auto* pick = dynamic_cast<const AIPickRandomSpecial*>(s)) {
        std::vector<Probe> any;
        for (const AISpecial* member : pick->specialPool)
            for (Probe& p : ProbesOf(member, enemy, pool)) any.push_back(std::move(p));
        return [any]() mutable { return std::any_of(any.begin(), any.end(), [](Probe& p) { return p(); }); };
    }
    return nullptr;
}

std::vector<Probe> ProbesOf(const AISpecial* special, GameObject* enemy, ObjectPooler* pool) {
    std::vector<Probe> out;
    if (auto* seq = dynamic_cast<const AISequenceSpecial*>(special)) {
        for (const AISpecial* member : seq->specialSequence)
            for (Probe& p : ProbesOf(member, enemy, pool)) out.push_back(std::move(p));
    } else if (Probe p = ProbeOf(special, enemy, pool)) {
        out.push_back(std::move(p));
    }
    return out;
}

struct Kind {
    const char* path;
    int hp;
    bool elite;
    bool brawler;  // no special: it only runs into the player
};

TEST_F(RosterTest, EachKindComesFromItsPoolReachesThePlayerUsesItsSpecialHurtsDiesAndGoesBack) {
    const Kind kinds[] = {
        {"templates/ChaserEnemy.json", 10, false, true},          {"templates/enemies/Swarmer.json", 8, false, true},
        {"templates/enemies/Mite.json", 4, false, true},          {"templates/enemies/Tank.json", 80, false, true},
        {"templates/enemies/Ranged.json", 16, false, false},      {"templates/enemies/Elite.json", 300, true, false},
        {"templates/enemies/Lobber.json", 30, false, false},      {"templates/enemies/Watcher.json", 24, false, false},
        {"templates/enemies/Nest.json", 70, false, false},        {"templates/enemies/Bomber.json", 10, false, false},
        {"templates/enemies/Wisp.json", 12, false, false},        {"templates/enemies/Hexweaver.json", 26, false, false},
        {"templates/enemies/Bulwark.json", 90, false, false},     {"templates/enemies/Ram.json", 60, false, false},
        {"templates/enemies/EliteWarlock.json", 320, true, false}, {"templates/enemies/EliteBrute.json", 600, true, false},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.path);
        const Spawned spawned = SpawnOnRing(k.path, k.hp, k.elite);
        GameObject* e = spawned.enemy;
        ASSERT_NE(e, nullptr);
        auto* health = e->GetComponent<Health>();
        auto* ai = e->GetComponent<AIComponent>();
        Step(1);  // its parts start: pools of its shots and minions are registered

        // Near enough means touching for a brawler, inside its special range for the rest.
        const float reach = std::max(1.2f, ai->specialRangeSqr > 0 ? std::sqrt(ai->specialRangeSqr) : 0.0f) + 0.2f;
        std::vector<Probe> probes = ProbesOf(ai->specialSO, e, pool);
        const bool hasSpecial = ai->specialSO != nullptr;
        bool reached = false, used = probes.empty() && !hasSpecial, hurt = false;
        const int startHP = hearts->hp();
        for (int i = 0; i < 1500 && !(reached && used && hurt); ++i) {
            Step(1);
            reached = reached || !e->activeInHierarchy() || Distance(e) < reach;
            used = used || std::any_of(probes.begin(), probes.end(), [](Probe& p) { return p(); });
            hurt = hurt || hearts->hp() < startHP;
            if (hearts->hp() < 3) hearts->SetHP(hearts->maxHP());
        }
        EXPECT_TRUE(reached) << "it closes in to " << reach;
        EXPECT_EQ(hasSpecial, !k.brawler);
        EXPECT_FALSE(hasSpecial && probes.empty()) << "its special shows nothing this test can see";
        EXPECT_TRUE(used) << "it uses its special within 30 s";
        EXPECT_TRUE(hurt) << "it or its attack costs the player a heart within 30 s";

        if (e->activeInHierarchy()) health->TakeDamage(DamageType::Bullet, health->HP, 1);
        EXPECT_FALSE(e->activeInHierarchy()) << "dead and back in its pool";
        EXPECT_GT(ActiveCount(pool, "Gem") + ActiveCount(pool, "Chest"), 0) << "it leaves a reward";
        ExpectCopiesReused(spawned, k.hp, k.elite);
        ClearField();  // for the next kind; the lobs are no pool's
        for (EnemyAreaProjectile* lob : engine::FindObjectsOfType<EnemyAreaProjectile>()) engine::Object::Destroy(lob->gameObject());
        StepSeconds(1.6f);  // landed splashes gone, the player out of its invincibility
    }
}

TEST_F(RosterTest, TheBulwarksShieldTakesTheHitsAndComesBackWithTheNextOneFromThePool) {
    GameObject* tpl = AssetDatabase::LoadTemplate("templates/enemies/Bulwark.json");
    ASSERT_NE(tpl, nullptr);
    pool->AddObject(tpl->name, tpl, 1, true);
    horde->Spawn(tpl->name, 90, false);
    GameObject* bulwark = ActiveCopy("Bulwark");
    ASSERT_NE(bulwark, nullptr);
    Step(1);
    GameObject* shield = bulwark->transform()->Find("Shield")->gameObject();
    auto* shieldHealth = shield->GetComponent<Health>();
    ASSERT_NE(shieldHealth, nullptr);
    ASSERT_NE(shieldHealth, bulwark->GetComponent<Health>()) << "the shield has its own health";

    shieldHealth->TakeDamage(DamageType::Bullet, shieldHealth->maxHP(), 1);
    EXPECT_FALSE(shield->activeSelf()) << "broken";
    EXPECT_EQ(bulwark->GetComponent<Health>()->HP, 90) << "the knight behind it untouched";
    EXPECT_TRUE(bulwark->activeSelf());

    bulwark->GetComponent<Health>()->TakeDamage(DamageType::Bullet, 90, 1);
    ASSERT_FALSE(bulwark->activeSelf());
    // Fill the pool so the fallen copy is surely among those out again.
    const size_t copies = pool->GetAllPooledObjects("Bulwark").size();
    for (size_t i = 0; i < copies; ++i) horde->Spawn(tpl->name, 90, false);
    ASSERT_EQ(pool->GetAllPooledObjects("Bulwark").size(), copies);
    ASSERT_TRUE(bulwark->activeSelf()) << "the fallen copy, reused";
    Step(1);
    EXPECT_TRUE(shield->activeInHierarchy()) << "a fresh bulwark carries its shield again";
    EXPECT_EQ(shieldHealth->HP, shieldHealth->maxHP());
}

// Breaking the shield off a bulwark is no kill: the player's on-kill effects, of any
// damage type or of the one that broke it, wait for the knight behind it.
TEST_F(RosterTest, BreakingTheBulwarksShieldIsNoKill) {
    GameObject* tpl = AssetDatabase::LoadTemplate("templates/enemies/Bulwark.json");
    ASSERT_NE(tpl, nullptr);
    pool->AddObject(tpl->name, tpl, 1, true);
    horde->Spawn(tpl->name, 90, false);
    GameObject* bulwark = ActiveCopy("Bulwark");
    ASSERT_NE(bulwark, nullptr);
    Step(1);
    auto* shieldHealth = bulwark->transform()->Find("Shield")->gameObject()->GetComponent<Health>();
    ASSERT_NE(shieldHealth, nullptr);

    PerkSystem::Triggers::OnKillTrigger anyKill, bulletKill;
    anyKill.anyDamageType = true;
    bulletKill.damageType = DamageType::Bullet;
    std::vector<GameObject*> anyKills, bulletKills;
    engine::Subscriptions heard;
    heard += anyKill.Triggered.Subscribe([&](PerkSystem::Trigger*, GameObject* at) { anyKills.push_back(at); });
    heard += bulletKill.Triggered.Subscribe([&](PerkSystem::Trigger*, GameObject* at) { bulletKills.push_back(at); });
    anyKill.OnEquip(nullptr);
    bulletKill.OnEquip(nullptr);
    testkit::NotificationLog posts({Health::DeathEvent, Health::TypeDamageKillEvent(DamageType::Bullet)});

    shieldHealth->TakeDamage(DamageType::Bullet, shieldHealth->maxHP(), 1);
    ASSERT_TRUE(shieldHealth->isDead());
    EXPECT_FALSE(shieldHealth->gameObject()->activeSelf()) << "the shield still breaks off";
    EXPECT_TRUE(posts.posts.empty()) << "a broken shield is announced as a death";
    EXPECT_TRUE(anyKills.empty());
    EXPECT_TRUE(bulletKills.empty());

    bulwark->GetComponent<Health>()->TakeDamage(DamageType::Bullet, 90, 1);
    EXPECT_EQ(posts.Count(Health::DeathEvent), 1);
    EXPECT_EQ(anyKills, std::vector<GameObject*>{bulwark});
    EXPECT_EQ(bulletKills, std::vector<GameObject*>{bulwark});
    anyKill.OnUnEquip(nullptr);
    bulletKill.OnUnEquip(nullptr);
}

TEST_F(RosterTest, TheLichsSeekingFlameBendsAfterThePlayerAndCostsAHeart) {
    GameObject* tpl = AssetDatabase::LoadTemplate("templates/enemies/attacks/Seeker.json");
    ASSERT_NE(tpl, nullptr);
    pool->AddObject(tpl->name, tpl, 2, true);
    GameObject* flame = pool->GetPooledObject("Seeker");
    ASSERT_NE(flame, nullptr);
    // Loosed from six units to the player's left, aimed well above the player.
    flame->transform()->SetPosition({-6, 0, 0});
    flame->SetActive(true);
    // Aimed 53 degrees off the player: a straight shot would miss by far.
    flame->GetComponent<MoveComponent2D>()->SetVector(engine::Vector2(0.6f, 0.8f) * 4.5f);
    const int before = hearts->hp();
    for (int i = 0; i < 240 && hearts->hp() == before; ++i) Step(1);
    EXPECT_EQ(hearts->hp(), before - 1) << "it bends round and finds the player before it burns out";
    EXPECT_FALSE(flame->activeInHierarchy()) << "spent on the hit";
}

// Walks a special and its members, collecting the registered type of each.
void CollectSpecialTypes(const AISpecial* s, std::set<std::string>& out) {
    if (!s) return;
    out.insert(engine::TypeRegistry::TypeOf(s)->name);
    if (auto* seq = dynamic_cast<const AISequenceSpecial*>(s))
        for (const AISpecial* m : seq->specialSequence) CollectSpecialTypes(m, out);
    if (auto* pick = dynamic_cast<const AIPickRandomSpecial*>(s))
        for (const AISpecial* m : pick->specialPool) CollectSpecialTypes(m, out);
}

TEST_F(RosterTest, EveryKindOfSpecialTheGameHasIsUsedBySomeEnemy) {
    std::set<std::string> used;
    const std::filesystem::path root = std::filesystem::path(KELVANE_CONTENT_DIR);
    for (const std::string dir : {"templates", "templates/enemies", "templates/enemies/bosses"})
        for (const auto& entry : std::filesystem::directory_iterator(root / dir)) {
            if (entry.path().extension() != ".json") continue;
            GameObject* tpl = AssetDatabase::LoadTemplate(std::filesystem::relative(entry.path(), root).generic_string());
            if (!tpl) continue;
            if (auto* ai = tpl->GetComponent<AIComponent>()) CollectSpecialTypes(ai->specialSO, used);
        }
    const engine::TypeInfo* base = engine::TypeRegistry::Of<AISpecial>();
    ASSERT_NE(base, nullptr);
    int kinds = 0;
    for (const engine::TypeInfo* t : engine::TypeRegistry::All()) {
        if (t == base || !t->IsA(base) || !t->create) continue;
        ++kinds;
        EXPECT_TRUE(used.count(t->name)) << t->name << " is used by no enemy";
    }
    EXPECT_GE(kinds, 10) << "the registry lists the specials";
}

struct BossCase {
    const char* path;
    const char* banner;
    const char* entranceMinion;  // pool that its entrance fills, or null
};

TEST_F(RosterTest, EachBossEntersInItsOwnWayAndRunsItsPatternInOrder) {
    const BossCase bosses[] = {
        {"templates/enemies/Boss.json", "boss_arrives", nullptr},
        {"templates/enemies/bosses/BroodQueen.json", "boss_brood_queen", "Mite"},
        {"templates/enemies/bosses/LanternLich.json", "boss_lantern_lich", nullptr},
        {"templates/enemies/bosses/GourdTyrant.json", "boss_gourd_tyrant", "Bomber"},
        {"templates/enemies/bosses/StormTotem.json", "boss_storm_totem", nullptr},
    };
    GameObject* spawning = GameObject::Create("Spawning");
    auto* bossSpawner = spawning->AddComponent<BossSpawner>();
    bossSpawner->playerTransform = player->transform();
    hearts->isInvincible.Flip();  // the pattern, not the player's survival, is under test
    std::vector<std::string> banners;
    for (const BossCase& c : bosses) {
        SCOPED_TRACE(c.path);
        BossSpawn b;
        b.bossPrefab = AssetDatabase::LoadTemplate(c.path);
        ASSERT_NE(b.bossPrefab.get(), nullptr);
        b.maxHP = 5000;
        b.timeToSpawn = 0.1f;
        b.spawnPosition = {7, 0, 0};
        b.dontSpawnArena = true;
        bossSpawner->LoadSpawners({b});
        StepSeconds(0.12f);
        GameObject* boss = ActiveCopy(b.bossPrefab->name);
        ASSERT_NE(boss, nullptr) << "it arrives";
        EXPECT_EQ(boss->tag, "EnemyChampion") << "clearing the field spares it";
        auto* entrance = boss->GetComponent<BossEntrance>();
        ASSERT_NE(entrance, nullptr);
        Step(2);
        EXPECT_EQ(entrance->entrances(), 1) << "its entrance plays once";
        EXPECT_EQ(entrance->bannerString.key, c.banner);
        banners.push_back(LocalizationSystem::GetLocalizedValue(c.banner));
        EXPECT_FALSE(banners.back().empty()) << "the banner's text is in the table";
        if (c.entranceMinion) {
            EXPECT_GE(ActiveCount(pool, c.entranceMinion), 4) << "it arrives with its brood";
        }

        auto* ai = boss->GetComponent<AIComponent>();
        const auto* pattern = dynamic_cast<const AISequenceSpecial*>(ai->specialSO);
        ASSERT_NE(pattern, nullptr) << "a boss's pattern is a sequence";
        ASSERT_GE(pattern->specialSequence.size(), 3u);
        EXPECT_GE(ai->specialCooldown, pattern->delayBetweenSpecials * static_cast<float>(pattern->specialSequence.size()))
            << "one cycle ends before the next begins";
        // The player is inside its range: each step must show, one after the other.
        std::vector<float> seenAt;
        float t = 0;
        for (const AISpecial* step : pattern->specialSequence) {
            std::vector<Probe> probes = ProbesOf(step, boss, pool);
            ASSERT_EQ(probes.size(), 1u) << "one visible effect per step";
            int frames = 0;
            while (!probes[0]() && frames < 400) {
                Step(1);
                ++frames;
            }
            t += static_cast<float>(frames) * testkit::kDt;
            ASSERT_LT(frames, 400) << "step " << seenAt.size() << " shows within 8 s";
            seenAt.push_back(t);
        }
        for (size_t i = 1; i < seenAt.size(); ++i) {
            EXPECT_GT(seenAt[i], seenAt[i - 1]) << "step " << i << " after step " << i - 1;
            EXPECT_LT(seenAt[i] - seenAt[i - 1], pattern->delayBetweenSpecials + 1.2f) << "step " << i << " follows on time";
        }
        boss->GetComponent<Health>()->AutoKill(true);
        EXPECT_FALSE(boss->activeSelf());
        ClearField();
        for (EnemyAreaProjectile* lob : engine::FindObjectsOfType<EnemyAreaProjectile>()) engine::Object::Destroy(lob->gameObject());
        StepSeconds(1.6f);
    }
    std::sort(banners.begin(), banners.end());
    EXPECT_EQ(std::unique(banners.begin(), banners.end()), banners.end()) << "each boss names itself";
}

}  // namespace
}  // namespace kelvane
