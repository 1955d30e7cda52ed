#pragma once
// A player object with stats, a gun and a magazine, a pool and a factory, and a gun data
// whose model and bullet are built in code. Shots are read back from the bullets the
// shooters announce.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/Knockback.h"
#include "combat/pools/ObjectPooler.h"
#include "combat/Projectile.h"
#include "combat/ProjectileFactory.h"
#include "combat/pools/TagLayerUtil.h"
#include "core/NotificationExtensions.h"
#include "core/PauseController.h"
#include "enemies/movement/MoveComponent2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "player/Ammo.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/Shooter.h"
#include "stats/StatsHolder.h"
#include "testkit/game/GameTest.h"

namespace kelvane::testing {

/// Calls fn for every post of name (any sender) while it lives.
class Observer {
public:
    using Fn = std::function<void(engine::Object*, NotificationArg)>;
    Observer(std::string name, Fn fn) : _name(std::move(name)), _handler(this, std::move(fn)) {
        AddObserver(this, _handler, _name);
    }
    ~Observer() { RemoveObserver(this, _handler, _name); }
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;

private:
    std::string _name;
    NotificationHandler _handler;
};

/// One bullet as it left the shooter.
struct Shot {
    Player::Shooter* shooter;
    Projectile* projectile;
    engine::Vector2 velocity;
    engine::Vector3 position;
    int32_t damage;
    int32_t piercing;
    float size;
    /// Degrees, counter-clockwise from +x.
    float angle() const { return std::atan2(velocity.y, velocity.x) * 57.29578f; }
};

class GunScene : public testkit::GameTest {
public:
    GunScene() : GameTest(Options{.seed = 11, .devices = {}, .settings = true}) {}

    void SetUp() override {
        GameTest::SetUp();
        if (HasFatalFailure()) return;
        shots.clear();
        shotLog.emplace(Player::Shooter::BulletShotEvent, [this](engine::Object* sender, NotificationArg arg) {
            auto* p = arg.As<Projectile>();
            ASSERT_NE(p, nullptr);
            shots.push_back({dynamic_cast<Player::Shooter*>(sender), p, p->vector(), p->transform()->position(),
                             p->_damage, p->piercing, p->transform()->localScale().x});
        });
        engine::GameObject* services = engine::GameObject::Create("Services");
        pool = services->AddComponent<ObjectPooler>();
        services->AddComponent<ProjectileFactory>();

        bullet = engine::GameObject::Create("TestBullet", engine::Runtime::Get().templateScene());
        bullet->layer = 10;
        bullet->AddComponent<MoveComponent2D>();
        bullet->AddComponent<Knockback>();
        bullet->AddComponent<Projectile>();
        // Registered first and small: the gun's own registration of 5000 copies then
        // keeps this one.
        pool->AddObject("TestBullet", bullet, 64, true);

        data = std::make_unique<Player::GunData>();
        data->name = "TestGun";
        data->damage = 10;
        data->shotCooldown = 0.25f;
        data->maxAmmo = 10;
        data->reloadDuration = 1.0f;
        data->numOfProjectiles = 1;
        data->spread = 0;
        data->knockback = 2;
        data->projectileSpeed = 20;
        data->inaccuracy = 0;
        data->bullet = bullet;
        data->model = Model<Player::Shooter>("TestModel");

        player = engine::GameObject::Create("Player");
        stats = player->AddComponent<StatsHolder>();
        gun = player->AddComponent<Player::Gun>();
        ammo = player->AddComponent<Player::Ammo>();
        ammo->gun = gun;
    }
    /// A gun model in the template scene: a root with one shooter of type S per offset.
    template <class S>
    engine::GameObject* Model(const std::string& name, std::vector<engine::Vector3> offsets = {{0.5f, 0, 0}}) {
        engine::GameObject* root = engine::GameObject::Create(name, engine::Runtime::Get().templateScene());
        for (size_t i = 0; i < offsets.size(); ++i) {
            engine::GameObject* muzzle = engine::GameObject::Create("Muzzle" + std::to_string(i), engine::Runtime::Get().templateScene());
            muzzle->transform()->SetParent(root->transform(), false);
            muzzle->transform()->SetLocalPosition(offsets[i]);
            muzzle->AddComponent<S>();
        }
        return root;
    }

    /// Loads the gun data and runs the first frame (every Start).
    void Load() {
        gun->LoadGun(data.get());
        Frame();
    }
    void Frame(float dt = 1.0f / 60.0f) { engine::Runtime::Get().StepFrames(1, dt); }
    void Frames(int n, float dt = 1.0f / 60.0f) { engine::Runtime::Get().StepFrames(n, dt); }
    StatMod& Stat(StatType t) { return (*stats)[t]; }

    std::unique_ptr<Player::GunData> data;
    ObjectPooler* pool = nullptr;
    engine::GameObject* bullet = nullptr;
    engine::GameObject* player = nullptr;
    StatsHolder* stats = nullptr;
    Player::Gun* gun = nullptr;
    Player::Ammo* ammo = nullptr;

    /// Every bullet announced since the scene was built, in order.
    std::vector<Shot> shots;
    // Taken after the fixture's reset, which forgets every observer.
    std::optional<Observer> shotLog;
};

}  // namespace kelvane::testing
