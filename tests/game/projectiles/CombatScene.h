#pragma once
// Small combat scenes for these tests: a pool and a factory, a bullet template, enemies
// with health that the enemy controller knows, and a log of notifications.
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

namespace kelvane::testing {

/// Writes down the posts of the names it watches (from any sender), in order.
class NotificationLog {
public:
    struct Post {
        std::string name;
        engine::Object* sender;
        engine::Object* arg;
    };

    explicit NotificationLog(std::vector<std::string> names) : _names(std::move(names)) {
        _handlers.reserve(_names.size());
        for (size_t i = 0; i < _names.size(); ++i) {
            _handlers.emplace_back(&_keys[i], [this, i](engine::Object* sender, NotificationArg arg) {
                posts.push_back({_names[i], sender, arg.AsObject()});
            });
            AddObserver(this, _handlers.back(), _names[i]);
        }
    }
    ~NotificationLog() {
        for (size_t i = 0; i < _names.size(); ++i) RemoveObserver(this, _handlers[i], _names[i]);
    }
    NotificationLog(const NotificationLog&) = delete;
    NotificationLog& operator=(const NotificationLog&) = delete;

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& p : posts) out.push_back(p.name);
        return out;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& p : posts) n += p.name == name;
        return n;
    }

    std::vector<Post> posts;

private:
    std::vector<std::string> _names;
    std::vector<NotificationHandler> _handlers;
    char _keys[16] = {};
};

class CombatScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Get().Reset();
        engine::Random::InitState(7);
        poolObject = engine::GameObject::Create("Pool");
        pool = poolObject->AddComponent<ObjectPooler>();
        factory = engine::GameObject::Create("Factory")->AddComponent<ProjectileFactory>();
    }
    void TearDown() override { engine::Runtime::Get().Reset(); }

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
