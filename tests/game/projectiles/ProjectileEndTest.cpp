// What happens when a projectile ends: the explosion of the explosive kind, the object
// left behind by the spawn-on-end kind, and nothing at all while a scene is torn down.
#include "CombatScene.h"
#include "combat/ExplosiveProjectile.h"
#include "combat/HarmfulOnContact.h"
#include "combat/SpawnOnDisableProjectile.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Scene.h"

namespace kelvane::testing {
namespace {

using engine::GameObject;

// Covers what a shot leaves behind when it goes inactive. The tests fire pooled shots, normally
// let a frame pass so that the pool for the explosion or leftover object is registered, then end
// the shot by a last hit or by deactivation and look for live copies in that pool. The cases
// differ in whether the shot is primary, whether its first frame ran and whether the scene is
// being torn down; the last one uses templates from the content folder.
class ProjectileEndTest : public CombatScene {
protected:
    void SetUp() override {
        CombatScene::SetUp();
        explosion = GameObject::Create("Boom", engine::Runtime::Get().templateScene());
        explosion->AddComponent<HarmfulOnContact>();
        GameObject* tpl = BulletTemplate<ExplosiveProjectile>("Shell");
        tpl->GetComponent<ExplosiveProjectile>()->explosionPrefab = explosion;
        pool->AddObject("Shell", tpl, 3, true);
        Frame();
    }
    ExplosiveProjectile* Fire(int pierce = 0, int bounce = 0, bool secondary = false, float size = 2) {
        ProjectileRecipe r = Recipe("Shell");
        // An odd number, so that halving it for contacts shows the rounding: 4, not 4.5 or 5.
        r.damage = 9;
        r.piercing = pierce;
        r.bounce = bounce;
        r.size = size;
        auto* p = static_cast<ExplosiveProjectile*>(factory->SpawnProjectile(r, {1, 0}, {4, 1, 0}, 1, secondary));
        Frame();  // its first frame registers the explosion pool
        return p;
    }
    std::vector<GameObject*> LiveExplosions() {
        std::vector<GameObject*> out;
        for (auto& e : pool->GetAllPooledObjects("Boom"))
            if (e->activeSelf()) out.push_back(e.get());
        return out;
    }
    GameObject* explosion = nullptr;
};

// The pierce is spent first, then the bounce. B stands 4 from A and 3 from C, so the bounce goes
// straight up from B to C at speed 10. The two scratches leave 20 - 4 = 16 HP each, and of the
// watched events the bounce alone is posted.
TEST_F(ProjectileEndTest, ContactsScratchForHalfDamageWhilePiercingOrBouncingAndPostNothing) {
    GameObject* a = Enemy("A", {2, 1}, 20);  // farther from B than C is
    GameObject* b = Enemy("B", {6, 1}, 20);
    GameObject* c = Enemy("C", {6, 4}, 20);
    Frame();
    ExplosiveProjectile* p = Fire(1, 1);
    EXPECT_EQ(p->contactDamage(), 4);
    NotificationLog log({Projectile::ImpactEvent, Projectile::KillEvent, Projectile::TweakPierceBounce,
                         Projectile::BounceEvent, Health::TookDamageEvent});
    Hit(p, a);
    EXPECT_EQ(HP(a), 16);
    EXPECT_EQ(p->piercing, 0);
    Hit(p, b);
    EXPECT_EQ(HP(b), 16);
    EXPECT_EQ(p->bounce, 0);
    EXPECT_NEAR(p->vector().y, 10, 1e-4f);  // bounced towards C
    EXPECT_EQ(log.Names(), std::vector<std::string>{Projectile::BounceEvent});
    EXPECT_TRUE(LiveExplosions().empty());
    // The last hit deals nothing itself: the explosion carries the damage.
    Hit(p, c);
    EXPECT_EQ(HP(c), 20);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    auto live = LiveExplosions();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->GetComponent<Harmful>()->damageAmount, 9);
}

TEST_F(ProjectileEndTest, TheExplosionTakesThePositionAndSizeAndIsAnnouncedForPrimaryShotsOnly) {
    NotificationLog log({ExplosiveProjectile::ProjExplodeEvent});
    ExplosiveProjectile* p = Fire(0, 0, false, 3);
    // Moved after the spawn at (4, 1), so a burst that used the starting point would be caught.
    // The size 3 goes to x and y while z stays 1.
    p->transform()->SetPosition({7, -2, 0});
    p->gameObject()->SetActive(false);  // e.g. its lifetime ran out
    auto live = LiveExplosions();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->transform()->position(), engine::Vector3(7, -2, 0));
    EXPECT_EQ(live[0]->transform()->localScale(), engine::Vector3(3, 3, 1));
    ASSERT_EQ(log.posts.size(), 1u);
    EXPECT_EQ(log.posts[0].sender, p);

    ExplosiveProjectile* secondary = Fire(0, 0, true);
    secondary->gameObject()->SetActive(false);
    EXPECT_EQ(LiveExplosions().size(), 2u);  // it explodes...
    EXPECT_EQ(log.posts.size(), 1u);         // ...without the announcement
}

TEST_F(ProjectileEndTest, NothingExplodesBeforeThePoolIsRegisteredOrWhileTheSceneIsTornDown) {
    // A shell registers the explosion pool on its first frame; one ended before that has
    // not, so it explodes nowhere, even once another shell has registered the pool.
    NotificationLog early({ExplosiveProjectile::ProjExplodeEvent});
    engine::LogCapture errors;
    auto endBeforeItsFirstFrame = [&] {
        factory->SpawnProjectile(Recipe("Shell"), {1, 0}, {0, 0, 0}, 1, false)->gameObject()->SetActive(false);
    };
    endBeforeItsFirstFrame();
    EXPECT_EQ(pool->pooledObjectsDictionary.count("Boom"), 0u);
    EXPECT_EQ(errors.Count(engine::LogLevel::Error), 0);  // no explosion was even asked of the missing pool
    Fire();
    endBeforeItsFirstFrame();
    EXPECT_TRUE(early.posts.empty());
    EXPECT_TRUE(engine::FindObjectsOfType<Harmful>().empty());  // pooled or not, no explosion is live

    Fire();
    const size_t built = pool->GetAllPooledObjects("Boom").size();
    EXPECT_EQ(built, 50u);
    NotificationLog log({ExplosiveProjectile::ProjExplodeEvent});
    engine::SceneManager::SetBuildList({{"Empty", ""}});
    engine::SceneManager::LoadScene("Empty");
    Frame();  // the old scene goes, live rockets with it
    EXPECT_TRUE(log.posts.empty());
}

TEST_F(ProjectileEndTest, SpawnOnEndLeavesItsObjectWhereThePrimaryShotEnded) {
    GameObject* puddle = GameObject::Create("Puddle", engine::Runtime::Get().templateScene());
    GameObject* tpl = BulletTemplate<SpawnOnDisableProjectile>("Glob");
    tpl->GetComponent<SpawnOnDisableProjectile>()->prefab = puddle;
    pool->AddObject("Glob", tpl, 2, true);
    // Moves the shot from (3, 3) to (5, 3) before ending it, so the puddle has to appear at the
    // place of the end, not of the spawn.
    auto fire = [&](bool secondary) {
        auto* p = factory->SpawnProjectile(Recipe("Glob"), {1, 0}, {3, 3, 0}, 1, secondary);
        Frame();
        p->transform()->SetPosition({5, 3, 0});
        p->gameObject()->SetActive(false);
    };
    fire(false);
    // A reference to the pool's own list, so the count after the second shot sees the current
    // copies.
    auto& copies = pool->GetAllPooledObjects("Puddle");
    EXPECT_EQ(copies.size(), 100u);
    int live = 0;
    for (auto& c : copies)
        if (c->activeSelf()) {
            ++live;
            EXPECT_EQ(c->transform()->position(), engine::Vector3(5, 3, 0));
        }
    EXPECT_EQ(live, 1);
    fire(true);
    live = 0;
    for (auto& c : copies) live += c->activeSelf();
    EXPECT_EQ(live, 1);
}

TEST_F(ProjectileEndTest, TheAuthoredRocketBurstsIntoTheAuthoredExplosionThatHarmsWhatItCovers) {
    ASSERT_TRUE(engine::ProjectSettings::Load(std::string(KELVANE_CONTENT_DIR) + "/settings/project.json"));
    engine::AssetDatabase::SetContentRoot(KELVANE_CONTENT_DIR);
    GameObject* rocket = engine::AssetDatabase::LoadTemplate("templates/projectiles/Rocket.json");
    ASSERT_NE(rocket, nullptr);
    pool->AddObject(rocket->name, rocket, 2, true);
    ProjectileRecipe r = Recipe(rocket->name);
    r.damage = 12;
    auto* p = dynamic_cast<ExplosiveProjectile*>(factory->SpawnProjectile(r, {1, 0}, {0, 0, 0}, 1, false));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->move.get(), p->GetComponent<MoveComponent2D>());  // the template's own parts
    GameObject* e = Enemy("E", {20, 0}, 30);
    Frame();
    Hit(p, e);  // nothing left to pierce: it ends and bursts where it is
    GameObject* burst = nullptr;
    for (auto& c : pool->GetAllPooledObjects("Explosion"))
        if (c->activeSelf()) burst = c.get();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->GetComponent<HarmfulOnContact>()->damageAmount, 12);
    engine::Collider2D* body = e->AddComponent<engine::CircleCollider2D>();
    for (auto& c : burst->components()) c->OnTriggerEnter2D(body);  // as the physics would
    EXPECT_EQ(HP(e), 18);
    EXPECT_GT(e->GetComponent<MoveComponent2D>()->vector().x, 0.0f);  // shoved away from the burst
    engine::Runtime::Get().StepFrames(20, 0.02f);  // its lifetime is short
    EXPECT_FALSE(burst->activeSelf());
}

}  // namespace
}  // namespace kelvane::testing
