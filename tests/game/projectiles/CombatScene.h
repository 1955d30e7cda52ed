#pragma once
// Small combat scenes for these tests: a pool and a factory, a bullet template, enemies
// with health that the enemy controller knows; the kit's notification log beside them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/Health.h"
#include "combat/Knockback.h"
#include "combat/pools/ObjectPooler.h"
#include "combat/Projectile.h"
#include "combat/ProjectileFactory.h"
#include "core/NotificationExtensions.h"
#include "enemies/ai/AIComponent.h"
#include "enemies/ai/AIController.h"
#include "enemies/movement/MoveComponent2D.h"
#include "enemies/movement/MoveSystem2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "testkit/game/GameTest.h"

namespace kelvane::testing {

using testkit::NotificationLog;

class CombatScene : public testkit::GameTest {
public:
    CombatScene() : GameTest(Options{.seed = 7, .devices = {}, .settings = false}) {}

protected:
    void SetUp() override {
        GameTest::SetUp();
        poolObject = engine::GameObject::Create("Pool");
        pool = poolObject->AddComponent<ObjectPooler>();
        factory = engine::GameObject::Create("Factory")->AddComponent<ProjectileFactory>();
    }

    /// A template in the template scene, so pool copies are its clones.
    template <class P = Projectile>
    engine::GameObject* BulletTemplate(const std::string& name = "Bullet") {
        engine::GameObject* t = engine::GameObject::Create(name, engine::Runtime::Get().templateScene());
        t->layer = 10;
        t->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        auto* shape = t->AddComponent<engine::CircleCollider2D>();
        shape->radius = 0.1f;
        shape->isTrigger = true;
        t->AddComponent<MoveComponent2D>();
        // Before the projectile, so its push sees the velocity of the hit that ended it.
        t->AddComponent<Knockback>();
        t->AddComponent<P>();
        return t;
    }

    ProjectileRecipe Recipe(const std::string& tag = "Bullet") const {
        ProjectileRecipe r;
        r.objectPoolTag = tag;
        r.damage = 3;
        r.projectileSpeed = 10;
        r.size = 1;
        return r;
    }

    /// An enemy with full health (maxHP), registered with the enemy controller once a frame ran.
    engine::GameObject* Enemy(const std::string& name, engine::Vector2 pos, int32_t maxHP = 10,
                              const std::string& tag = "Enemy") {
        engine::GameObject* e = engine::GameObject::Create(name);
        e->SetActive(false);
        e->tag = tag;
        e->layer = 9;
        e->transform()->SetPosition(pos);
        e->AddComponent<Health>()->_maxHP = maxHP;
        e->AddComponent<MoveComponent2D>();
        e->AddComponent<AIComponent>();
        e->SetActive(true);
        return e;
    }

    static void Hit(Projectile* p, engine::GameObject* other) {
        engine::Collision2D c;
        c.gameObject = other;
        c.transform = other->transform();
        p->OnCollisionEnter2D(c);
    }
    static int HP(engine::GameObject* e) { return e->GetComponent<Health>()->HP; }
    static void Frame() { engine::Runtime::Get().StepFrames(1, 0.02f); }

    engine::GameObject* poolObject = nullptr;
    ObjectPooler* pool = nullptr;
    ProjectileFactory* factory = nullptr;
};

}  // namespace kelvane::testing
