// Spawning from a recipe, and what one hit does: damage, notifications, pierce, bounce, end.
#include <cmath>

#include "CombatScene.h"
#include "engine/core/Log.h"
#include "engine/render/TrailRenderer.h"

namespace kelvane::testing {
namespace {

using engine::GameObject;
using engine::Vector2;

// Spawns pooled projectiles from recipes and drives them by calling Hit on chosen enemies, so each
// outcome follows from set numbers. A shot goes from recipe through the factory to an active pool
// copy, and then through hits that cost it a pierce, a bounce or its life. The tests watch three
// things: the fields on the projectile, the health of the enemies and the order of the posted
// notifications. SetUp registers the shared bullet pool that Spawn draws from. Where a bounce
// looks for a next target, the enemies need one Frame first to register.
class ProjectileTest : public CombatScene {
protected:
    void SetUp() override {
        CombatScene::SetUp();
        // The base SetUp must run first because it provides the pool. The count of four matters to
        // the reuse test below, whose loop is sized to walk through all four copies.
        pool->AddObject("Bullet", BulletTemplate(), 4, true);
    }
    // Shots start at the origin and by default fly along +x. The result can be null when the named
    // pool is missing or holds no projectile, so tests that depend on it assert that first.
    Projectile* Spawn(const ProjectileRecipe& r, Vector2 dir = {1, 0}, float mult = 1.0f, bool secondary = false) {
        return factory->SpawnProjectile(r, dir, {0, 0, 0}, mult, secondary);
    }
};

TEST_F(ProjectileTest, SpawningClampsTheSizeAndFloorsTheDamageToAtLeastOne) {
    struct Case {
        float size, damage, multiplier;
        float scale;
        int dealt;
    };
    // Size is held to 0..5, so 7 becomes 5 and -1 becomes 0. Damage is multiplied first, then cut
    // to a whole number, then raised to at least 1: 2.9 gives 2, 10.99 gives 10, 4 x 1.5 gives 6,
    // and 3 x 0.1 = 0.3 would be 0 but deals 1.
    const Case cases[] = {
        {7, 0.3f, 1, 5, 1},  {-1, 2.9f, 1, 0, 2}, {1.5f, 4, 1.5f, 1.5f, 6},
        {0.5f, 3, 0.1f, 0.5f, 1}, {5, 10.99f, 1, 5, 10},
    };
    for (const Case& c : cases) {
        ProjectileRecipe r = Recipe();
        r.size = c.size;
        r.damage = c.damage;
        Projectile* p = Spawn(r, {1, 0}, c.multiplier);
        ASSERT_NE(p, nullptr);
        EXPECT_FLOAT_EQ(p->transform()->localScale().x, c.scale) << "size " << c.size;
        EXPECT_FLOAT_EQ(p->transform()->localScale().z, c.scale) << "size " << c.size;
        EXPECT_EQ(p->_damage, c.dealt) << "damage " << c.damage << " x" << c.multiplier;
        // Deactivating the copy frees it for reuse. There are five cases and four copies, so
        // without this the last case would find all of them busy.
        p->gameObject()->SetActive(false);
    }
}

TEST_F(ProjectileTest, SpawningAimsAlongTheDirectionAtTheRecipeSpeedAndCopiesTheRest) {
    GameObject* player = GameObject::Create("Player");
    ProjectileRecipe r = Recipe();
    r.projectileSpeed = 10;
    r.knockback = 4;
    r.bounce = 2;
    r.piercing = 3;
    r.owner = player;
    // The direction has length 3 on purpose. If it were not made a unit vector, the speed would
    // come out as 3 x 10 = 30 and the velocity check below would fail.
    Projectile* p = factory->SpawnProjectile(r, {0, -3}, {2, 5, 0}, 1, true);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    EXPECT_EQ(p->transform()->position(), engine::Vector3(2, 5, 0));
    EXPECT_NEAR(p->vector().x, 0, 1e-5f);
    EXPECT_NEAR(p->vector().y, -10, 1e-5f);
    // The body is turned to face its flight: straight down is -90 degrees.
    EXPECT_NEAR(p->rb->rotation(), -90, 1e-3f);
    EXPECT_FLOAT_EQ(p->kb->knockbackForce, 4);
    EXPECT_EQ(p->bounce, 2);
    EXPECT_EQ(p->piercing, 3);
    EXPECT_TRUE(p->isSecondary);
    EXPECT_EQ(p->owner.get(), player);

    // A direction too short to have one gives no velocity.
    Projectile* still = Spawn(r, {1e-6f, 0});
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->vector(), Vector2(0, 0));
}

TEST_F(ProjectileTest, TheTrailWidthFollowsTheSize) {
    GameObject* tpl = BulletTemplate("TrailBullet");
    tpl->AddComponent<engine::TrailRenderer>();
    // The trail is added to the template before the pool is told of it, so the pooled copies carry
    // one.
    pool->AddObject("TrailBullet", tpl, 2, true);
    ProjectileRecipe r = Recipe("TrailBullet");
    r.size = 2.5f;
    Projectile* p = Spawn(r);
    ASSERT_NE(p->trail.get(), nullptr);
    EXPECT_FLOAT_EQ(p->trail->widthMultiplier, 2.5f);
}

TEST_F(ProjectileTest, SpawningFromAMissingPoolOrANonProjectileGivesNothing) {
    ExpectLoggedErrors();
    // The pool exists but its object has no Projectile component. This reaches a later failure
    // than the unknown name does: a copy can be found, yet there is nothing to launch.
    pool->AddObject("Rock", GameObject::Create("Rock", engine::Runtime::Get().templateScene()), 2, true);
    engine::LogCapture log;
    EXPECT_EQ(Spawn(Recipe("Nope")), nullptr);
    EXPECT_EQ(Spawn(Recipe("Rock")), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "holds no projectile"));
    // A spawn that fails after finding a copy must not leave that copy active in the scene.
    for (auto& copy : pool->GetAllPooledObjects("Rock")) EXPECT_FALSE(copy->activeSelf());
}

TEST_F(ProjectileTest, AHitDamagesThenAnnouncesKillImpactAndTweakInOrder) {
    GameObject* player = GameObject::Create("Player");
    // Three hit points against the recipe's default damage of 3, so a single hit kills exactly.
    GameObject* e = Enemy("E", {3, 0}, 3);
    ProjectileRecipe r = Recipe();
    r.owner = player;
    Projectile* p = Spawn(r);
    NotificationLog log({Projectile::KillEvent, Projectile::ImpactEvent, Projectile::TweakPierceBounce,
                         Health::TypeDamageKillEvent(DamageType::Bullet)});
    Hit(p, e);
    EXPECT_EQ(HP(e), 0);
    // The order is part of the contract. Health posts its kill by damage type while the damage is
    // being dealt, then the projectile posts its kill, then the impact, and last the tweak, which
    // comes before the projectile decides whether it ends.
    EXPECT_EQ(log.Names(), (std::vector<std::string>{Health::TypeDamageKillEvent(DamageType::Bullet),
                                                     Projectile::KillEvent, Projectile::ImpactEvent,
                                                     Projectile::TweakPierceBounce}));
    // The log index follows the order above: 1 is the projectile's kill, 2 the impact, 3 the
    // tweak.
    EXPECT_EQ(log.posts[1].sender, p);
    EXPECT_EQ(log.posts[2].sender, player);  // the owner tells the hit
    EXPECT_EQ(log.posts[2].arg, e);
    EXPECT_EQ(log.posts[3].sender, p);
    // No pierce or bounce left: it ends and is free in the pool again.
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_EQ(p->transform()->parent(), poolObject->transform());
}

TEST_F(ProjectileTest, OnlyTheProjectilesOwnHitCountsAsAKill) {
    GameObject* e = Enemy("E", {3, 0}, 10);
    NotificationLog log({Projectile::KillEvent, Projectile::ImpactEvent});
    ProjectileRecipe r = Recipe();
    // Enough pierces for the shot to outlive both hits, so the same projectile can strike the
    // corpse.
    r.piercing = 5;
    Projectile* p = Spawn(r);
    Hit(p, e);  // 10 -> 7
    EXPECT_EQ(log.Count(Projectile::KillEvent), 0);
    // The enemy dies through its own Health here, with no projectile involved. The hit that
    // follows still posts an impact, which is why two are counted, but a kill needs this shot to
    // be what ended a living enemy.
    e->GetComponent<Health>()->AutoKill(false);
    Hit(p, e);  // already dead: no kill of this projectile's
    EXPECT_EQ(log.Count(Projectile::KillEvent), 0);
    EXPECT_EQ(log.Count(Projectile::ImpactEvent), 2);
}

TEST_F(ProjectileTest, ObjectsWithoutHealthAreIgnored) {
    GameObject* wall = GameObject::Create("Wall");
    ProjectileRecipe r = Recipe();
    // One pierce is given so that a wrongly counted hit would show: the wall would use it up and
    // leave 0.
    r.piercing = 1;
    Projectile* p = Spawn(r);
    NotificationLog log({Projectile::ImpactEvent, Projectile::TweakPierceBounce});
    Hit(p, wall);
    EXPECT_TRUE(log.posts.empty());
    EXPECT_EQ(p->piercing, 1);
    EXPECT_TRUE(p->gameObject()->activeSelf());
}

TEST_F(ProjectileTest, PiercesOneBouncesToTheEnemyNearestTheSecondThenEndsOnTheThird) {
    GameObject* e1 = Enemy("E1", {2, 0});
    GameObject* e2 = Enemy("E2", {6, 0});
    GameObject* e3 = Enemy("E3", {6, 2});  // 2 from E2; E1 is 4 away, E4 3
    // E4 lies straight ahead of the shot, 3 from E2. It would be the next one struck if the bounce
    // kept the flight direction instead of choosing the nearest enemy.
    GameObject* e4 = Enemy("E4", {9, 0});
    Frame();  // enemies register on their first frame
    ProjectileRecipe r = Recipe();
    r.piercing = 1;
    r.bounce = 1;
    Projectile* p = Spawn(r);
    NotificationLog log({Projectile::BounceEvent});

    // Pierces are spent before bounces. The first hit takes the pierce and leaves velocity and
    // bounce count alone.
    Hit(p, e1);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    EXPECT_EQ(p->piercing, 0);
    EXPECT_NEAR(p->vector().x, 10, 1e-4f);

    Hit(p, e2);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    EXPECT_EQ(p->bounce, 0);
    // One post in total, so the pierce raised no bounce event. Its argument is the enemy the shot
    // bounced off, not the one it now heads for.
    ASSERT_EQ(log.posts.size(), 1u);
    EXPECT_EQ(log.posts[0].sender, p);
    EXPECT_EQ(log.posts[0].arg, e2);
    EXPECT_NEAR(p->vector().x, 0, 1e-4f);
    EXPECT_NEAR(p->vector().y, 10, 1e-4f);  // towards E3, same speed
    EXPECT_NEAR(p->rb->rotation(), 90, 1e-3f);

    Hit(p, e3);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    // Each struck enemy lost 3 of its 10 hit points once, and E4 was never touched.
    EXPECT_EQ(HP(e1), 7);
    EXPECT_EQ(HP(e2), 7);
    EXPECT_EQ(HP(e3), 7);
    EXPECT_EQ(HP(e4), 10);
}

TEST_F(ProjectileTest, BouncesSkipInactiveEnemiesAndKeepTheFacingWhenAsked) {
    GameObject* hit = Enemy("Hit", {0, 0});
    GameObject* near = Enemy("Near", {1, 0});
    GameObject* far = Enemy("Far", {0, -5});
    Frame();
    // Near is switched off after the frame in which enemies register. Were it off earlier, it
    // might never be a candidate and the skip would go untested.
    near->SetActive(false);
    ProjectileRecipe r = Recipe();
    r.bounce = 1;
    // Flying along (1, 1) gives a facing of 45 degrees. After the bounce the velocity points down
    // to Far, which is 5 away, while the rotation must still read 45.
    Projectile* p = Spawn(r, {1, 1});
    p->dontRotateOnBounce = true;
    Hit(p, hit);
    EXPECT_NEAR(p->vector().x, 0, 1e-4f);
    EXPECT_NEAR(p->vector().y, -10, 1e-4f);
    EXPECT_NEAR(p->rb->rotation(), 45, 1e-3f);
    (void)far;
}

TEST_F(ProjectileTest, ABounceOffTheOnlyEnemyReflectsAndAlwaysTurnsTheFacing) {
    struct Case {
        const char* what;
        float facing;        // degrees; the shot flies along +x at speed 10
        Vector2 reflected;   // unit(r - 2(r.v)v), r the facing axis, v the velocity
    };
    const Case cases[] = {
        {"facing along the velocity", 0, {-1, 0}},
        // r.v = 0: the facing axis itself, not the velocity reversed.
        {"facing across the velocity", 90, {0, 1}},
        // (-199 cos 89, sin 89): v is not made a unit vector first, so this is no mirror image of r.
        {"facing nearly across", 89, {-0.96097f, 0.27665f}},
    };
    GameObject* only = Enemy("Only", {3, 0});
    Frame();
    for (const Case& c : cases) {
        // Twenty seeds sample the random turn, so the formula is checked over many angles and not
        // one lucky draw.
        for (int seed = 1; seed <= 20; ++seed) {
            ProjectileRecipe r = Recipe();
            r.bounce = 1;
            Projectile* p = Spawn(r, {1, 0});
            // The flag is set to show that it has no effect when there is no other enemy to aim
            // at: the facing check below still expects the body to follow the new velocity.
            p->dontRotateOnBounce = true;
            // Turns the body without touching its velocity, which is what separates the facing
            // axis r from the velocity v in the cases.
            p->SetAngle(c.facing);
            // Draw the turn the bounce will draw, then rewind to it.
            engine::Random::InitState(static_cast<uint64_t>(seed));
            // This must use the same integer range as the bounce, and the bounce must draw nothing
            // before it. Otherwise the rewound sequence yields another number and the expected
            // direction is wrong.
            const int turn = engine::Random::Range(-45, 45);
            engine::Random::InitState(static_cast<uint64_t>(seed));
            Hit(p, only);
            const Vector2 v = p->vector();
            const Vector2 expected = c.reflected.Rotated(static_cast<float>(turn)) * 10.0f;
            EXPECT_NEAR(v.x, expected.x, 1e-3f) << c.what << ", turn " << turn;
            EXPECT_NEAR(v.y, expected.y, 1e-3f) << c.what << ", turn " << turn;
            // The angles are compared by their shortest difference, because 180 and -180 degrees
            // mean the same facing.
            EXPECT_NEAR(engine::Mathf::DeltaAngle(p->rb->rotation(), std::atan2(v.y, v.x) * engine::Mathf::Rad2Deg), 0, 1e-2f)
                << c.what;
            p->gameObject()->SetActive(false);
            // The one enemy takes 60 hits of 3 damage across the loops. Without refilling its
            // health it would be dead after the fourth.
            only->GetComponent<Health>()->HP = 10;
        }
    }
}

TEST_F(ProjectileTest, AnObserverOfTheTweakMayKeepTheLastHitAlive) {
    GameObject* e = Enemy("E", {3, 0});
    Projectile* p = Spawn(Recipe());
    int key = 0;
    // The raised pierce takes the count from 0 to 1 in the middle of the hit. The projectile reads
    // it after the post, spends it and stays alive, which leaves 0 at the end.
    NotificationHandler raise(&key, [](engine::Object* sender, NotificationArg) {
        if (auto* proj = dynamic_cast<Projectile*>(sender)) proj->piercing += 1;
    });
    AddObserver(&key, raise, Projectile::TweakPierceBounce);
    Hit(p, e);
    // The key is a local whose address identifies the observer, so it has to be removed before the
    // test returns.
    RemoveObserver(&key, raise, Projectile::TweakPierceBounce);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    EXPECT_EQ(p->piercing, 0);
}

TEST_F(ProjectileTest, ASummonsShotTellsItsHitFromTheSummon) {
    GameObject* player = GameObject::Create("Player");
    player->tag = "Player";
    GameObject* summon = GameObject::Create("Summon");
    GameObject* e = Enemy("E", {3, 0});
    int key = 0, seen = 0;
    NotificationHandler onPlayerHit(&key, [&seen](engine::Object*, NotificationArg) { ++seen; });
    // Listens only to impacts whose sender is the player. A shot owned by the summon posts with
    // the summon as sender, so this counter must stay at 0.
    AddObserver(&key, onPlayerHit, Projectile::ImpactEvent, player);
    ProjectileRecipe r = Recipe();
    r.owner = summon;
    NotificationLog log({Projectile::ImpactEvent});
    Hit(Spawn(r), e);
    RemoveObserver(&key, onPlayerHit, Projectile::ImpactEvent, player);
    ASSERT_EQ(log.posts.size(), 1u);
    EXPECT_EQ(log.posts[0].sender, summon);
    EXPECT_EQ(seen, 0);
}

TEST_F(ProjectileTest, AReusedCopyGetsEveryPerShotValueFromTheFactory) {
    ProjectileRecipe big = Recipe();
    big.size = 3;
    big.damage = 50;
    big.piercing = 4;
    big.bounce = 4;
    // The first shot gets large values in all the fields checked below, so whatever the factory
    // failed to overwrite would show up in the second.
    Projectile* first = Spawn(big, {1, 0}, 1, true);
    first->gameObject()->SetActive(false);
    // Four copies: walk the pool until the same copy comes round again.
    Projectile* again = nullptr;
    for (int i = 0; i < 4 && again != first; ++i) {
        again = Spawn(Recipe(), {0, 1});
        if (again != first) again->gameObject()->SetActive(false);
    }
    // Without the same copy in hand, the checks below would pass on a fresh one that had nothing
    // left over.
    ASSERT_EQ(again, first);
    EXPECT_EQ(again->_damage, 3);
    EXPECT_EQ(again->piercing, 0);
    EXPECT_EQ(again->bounce, 0);
    EXPECT_FALSE(again->isSecondary);
    EXPECT_FLOAT_EQ(again->transform()->localScale().x, 1);
    EXPECT_NEAR(again->vector().y, 10, 1e-4f);
}

}  // namespace
}  // namespace kelvane::testing
