// A bullet fired into a line of enemies, with the physics and the movement system running.
#include "CombatScene.h"
#include "engine/physics/Physics2D.h"

namespace kelvane::testing {
namespace {

using engine::GameObject;

// Fires pooled bullets at enemies with bodies and colliders and lets frames run, so that hits come
// from simulated contacts instead of direct calls. SetUp adds the movement system and a pool of
// four bullets to the base scene. Each test places its enemies, runs one frame so that the enemy
// controller knows them, spawns a shot and steps until it goes inactive or the frame limit is
// reached.
class FlightTest : public CombatScene {
protected:
    void SetUp() override {
        CombatScene::SetUp();
        GameObject::Create("Movers")->AddComponent<MoveSystem2D>();
        pool->AddObject("Bullet", BulletTemplate(), 4, true);
    }
    GameObject* SolidEnemy(const std::string& name, engine::Vector2 pos) {
        GameObject* e = Enemy(name, pos, 10);
        // Switched off while the body, collider and drag are added, so the enemy comes back on
        // with its physics parts complete.
        e->SetActive(false);
        e->AddComponent<engine::Rigidbody2D>();
        e->AddComponent<engine::CircleCollider2D>()->radius = 0.4f;
        e->GetComponent<MoveComponent2D>()->drag = 5;
        e->SetActive(true);
        return e;
    }
};

TEST_F(FlightTest, ABulletPiercesTheAuthoredNumberOfEnemiesThenReturnsToItsPool) {
    GameObject* line[4] = {SolidEnemy("A", {2, 3}), SolidEnemy("B", {4, 3.05f}), SolidEnemy("C", {6, 2.95f}),
                           SolidEnemy("D", {8, 3})};
    Frame();
    NotificationLog log({Projectile::ImpactEvent});
    ProjectileRecipe r = Recipe();
    r.projectileSpeed = 25;
    r.knockback = 8;
    r.piercing = 2;
    // Away from where the pooled copy sat, so the first step must start from here.
    Projectile* p = factory->SpawnProjectile(r, {1, 0}, {0, 3, 0}, 1, false);
    ASSERT_NE(p, nullptr);
    // At speed 25 a 0.02 s frame covers 0.5 units, so D at x = 8 is about 16 frames away and 40
    // leave ample room. The third hit finds no piercing left, so D keeps its 10 HP.
    for (int i = 0; i < 40 && p->gameObject()->activeSelf(); ++i) Frame();
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_EQ(p->transform()->parent(), poolObject->transform());
    EXPECT_EQ(log.posts.size(), 3u);
    EXPECT_EQ(HP(line[0]), 7);
    EXPECT_EQ(HP(line[1]), 7);
    EXPECT_EQ(HP(line[2]), 7);
    EXPECT_EQ(HP(line[3]), 10);
    // The ones it hit were shoved along its path.
    EXPECT_GT(line[0]->transform()->position().x, 2.0f);
}

TEST_F(FlightTest, ABouncingBulletTurnsToTheNextEnemyAndEndsOnIt) {
    GameObject* first = SolidEnemy("First", {3, 0});
    // 4 units from First, while Aside is about 10.8 away, so the bounce must pick this one.
    GameObject* next = SolidEnemy("Next", {3, 4});
    GameObject* aside = SolidEnemy("Aside", {-6, -6});
    Frame();
    ProjectileRecipe r = Recipe();
    r.projectileSpeed = 20;
    r.bounce = 1;
    Projectile* p = factory->SpawnProjectile(r, {1, 0}, {0, 0, 0}, 1, false);
    for (int i = 0; i < 60 && p->gameObject()->activeSelf(); ++i) Frame();
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_EQ(HP(first), 7);
    EXPECT_EQ(HP(next), 7);
    EXPECT_EQ(HP(aside), 10);
}

}  // namespace
}  // namespace kelvane::testing
