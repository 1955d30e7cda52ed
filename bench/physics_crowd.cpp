// A night at its worst: 5,000 enemies pressing towards the player and 2,000 fast
// bullets flying out through them, every mover moved by position each step as the
// movement system does. One fixed step with contact dispatch, through our components
// and through a bare Box2D world driven with the same Box2D calls, in the same run.
//
//   bench_physics_crowd --benchmark_min_time=1 --benchmark_repetitions=5
//       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
// The machine is shared, so compare the two in one interleaved run.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using namespace engine;

int kEnemies = 5000;
int kBullets = 2000;
int kVelocityIterations = 8;
int kPositionIterations = 3;
constexpr float kStep = 0.02f;
constexpr float kEnemyRadius = 0.3f;
constexpr float kEnemySpeed = 3.0f;
constexpr float kBulletRadius = 0.1f;
constexpr float kBulletSpeed = 40.0f;
constexpr float kSpawnRadius = 30.0f;
constexpr float kBulletRange = 40.0f;
constexpr int kWarmUpSteps = 200;  // long enough for the horde to pack round the player

struct Spawn {
    std::vector<Vector2> enemies;
    std::vector<Vector2> bulletFrom, bulletDir;
};

Spawn MakeSpawn() {
    Rng rng(1234);
    Spawn s;
    for (int i = 0; i < kEnemies; ++i) {
        float r = kSpawnRadius * std::sqrt(rng.Range(0.0f, 1.0f)), a = rng.Range(0.0f, 360.0f);
        s.enemies.push_back(Vector2{r, 0.0f}.Rotated(a));
    }
    for (int i = 0; i < kBullets; ++i) {
        // From the player outwards, spread in every direction and along the way.
        float a = rng.Range(0.0f, 360.0f);
        s.bulletDir.push_back(Vector2{1.0f, 0.0f}.Rotated(a));
        s.bulletFrom.push_back(s.bulletDir.back() * rng.Range(0.0f, kBulletRange));
    }
    return s;
}

Vector2 Towards(Vector2 from, Vector2 to, float speed) {
    Vector2 d = to - from;
    float m = d.magnitude();
    return m > 1e-4f ? d * (speed / m) : Vector2{};
}

// --- our components ---

class BulletHits : public Behaviour {
public:
    static inline int64_t hits = 0;
    void OnTriggerEnter2D(Collider2D*) override { ++hits; }
};

class ContactDamage : public Behaviour {
public:
    static inline int64_t touches = 0;
    void OnCollisionEnter2D(const Collision2D& c) override { touches += c.contactCount(); }
};

struct WrapperScene {
    std::vector<Rigidbody2D*> enemies;
    std::vector<Rigidbody2D*> bullets;
    std::vector<Vector2> bulletDir;

    explicit WrapperScene(const Spawn& s) {
        Runtime::Get().Reset();
        for (Vector2 p : s.enemies) {
            GameObject* go = GameObject::Create("Enemy");
            go->transform()->SetPosition(p);
            auto* rb = go->AddComponent<Rigidbody2D>();
            rb->SetFreezeRotation(true);
            go->AddComponent<CircleCollider2D>()->radius = kEnemyRadius;
            go->AddComponent<ContactDamage>();
            enemies.push_back(rb);
        }
        for (int i = 0; i < kBullets; ++i) {
            GameObject* go = GameObject::Create("Bullet");
            go->transform()->SetPosition(s.bulletFrom[static_cast<size_t>(i)]);
            auto* rb = go->AddComponent<Rigidbody2D>();
            rb->bodyType = RigidbodyType2D::Kinematic;
            auto* c = go->AddComponent<CircleCollider2D>();
            c->radius = kBulletRadius;
            c->isTrigger = true;
            go->AddComponent<BulletHits>();
            bullets.push_back(rb);
            bulletDir.push_back(s.bulletDir[static_cast<size_t>(i)]);
        }
        for (int i = 0; i < kWarmUpSteps; ++i) Step();
    }
    ~WrapperScene() { Runtime::Get().Reset(); }

    void Step() {
        for (Rigidbody2D* rb : enemies) {
            Vector2 p = rb->position();
            rb->MovePosition(p + Towards(p, {}, kEnemySpeed) * kStep);
        }
        for (size_t i = 0; i < bullets.size(); ++i) {
            Rigidbody2D* rb = bullets[i];
            Vector2 p = rb->position();
            // A bullet that left the arena is fired again from the player, as the pool would.
            if (p.sqrMagnitude() > kBulletRange * kBulletRange)
                rb->transform()->SetPosition(Vector2{});
            else
                rb->MovePosition(p + bulletDir[i] * (kBulletSpeed * kStep));
        }
        Physics2D::Simulate(kStep);
    }
};

// --- the same scene on a bare Box2D world ---

struct BareScene : b2ContactListener {
    b2World world{b2Vec2(0.0f, 0.0f)};
    std::vector<b2Body*> enemies, bullets;
    std::vector<Vector2> bulletDir;
    std::vector<b2Vec2> saved;
    struct Event {
        b2Contact* contact;
        bool begin;
    };
    std::vector<Event> events;
    int64_t hits = 0, touches = 0;

    explicit BareScene(const Spawn& s) {
        world.SetContactListener(this);
        world.SetContinuousPhysics(false);  // as ours: no body asks for sweeping
        events.reserve(4096);
        b2CircleShape enemyShape, bulletShape;
        enemyShape.m_radius = kEnemyRadius;
        bulletShape.m_radius = kBulletRadius;
        for (Vector2 p : s.enemies) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = {p.x, p.y};
            def.fixedRotation = true;
            b2Body* b = world.CreateBody(&def);
            b2FixtureDef fd;
            fd.shape = &enemyShape;
            fd.density = 1.0f;
            fd.friction = 0.4f;
            fd.userData.pointer = 1;
            b->CreateFixture(&fd);
            b2MassData md;
            b->GetMassData(&md);
            md.mass = 1.0f;
            b->SetMassData(&md);
            enemies.push_back(b);
        }
        for (int i = 0; i < kBullets; ++i) {
            Vector2 p = s.bulletFrom[static_cast<size_t>(i)];
            bulletDir.push_back(s.bulletDir[static_cast<size_t>(i)]);
            b2BodyDef def;
            def.type = b2_kinematicBody;
            def.position = {p.x, p.y};
            b2Body* b = world.CreateBody(&def);
            b2FixtureDef fd;
            fd.shape = &bulletShape;
            fd.isSensor = true;
            fd.userData.pointer = 2;
            b->CreateFixture(&fd);
            bullets.push_back(b);
        }
        for (int i = 0; i < kWarmUpSteps; ++i) Step();
    }

    void BeginContact(b2Contact* c) override { events.push_back({c, true}); }
    void EndContact(b2Contact* c) override { events.push_back({c, false}); }

    void Step() {
        // Move by position: a velocity that reaches the target in one step, and the
        // body's own velocity back afterwards; bullets (sensors) are placed directly.
        saved.resize(enemies.size());
        for (size_t i = 0; i < enemies.size(); ++i) {
            b2Body* b = enemies[i];
            b2Vec2 p = b->GetPosition();
            Vector2 v = Towards({p.x, p.y}, {}, kEnemySpeed);
            saved[i] = b->GetLinearVelocity();
            b->SetLinearVelocity({v.x, v.y});
        }
        for (size_t i = 0; i < bullets.size(); ++i) {
            b2Body* b = bullets[i];
            b2Vec2 p = b->GetPosition();
            if (p.LengthSquared() > kBulletRange * kBulletRange) {
                b->SetTransform({0.0f, 0.0f}, 0.0f);
            } else {
                Vector2 d = bulletDir[i] * (kBulletSpeed * kStep);
                b->SetTransform({p.x + d.x, p.y + d.y}, b->GetAngle());
            }
            b->SetAwake(true);  // a placed body still counts as moving, as ours does
        }
        events.clear();
        world.Step(kStep, kVelocityIterations, kPositionIterations);
        for (size_t i = 0; i < enemies.size(); ++i) enemies[i]->SetLinearVelocity(saved[i]);
        // The least a game needs from the contacts: who began touching whom, with points.
        for (const Event& e : events) {
            if (!e.begin) continue;
            uintptr_t a = e.contact->GetFixtureA()->GetUserData().pointer;
            uintptr_t b = e.contact->GetFixtureB()->GetUserData().pointer;
            if (a == 2 || b == 2) {
                ++hits;
            } else if (e.contact->IsTouching()) {
                b2WorldManifold wm;
                e.contact->GetWorldManifold(&wm);
                touches += e.contact->GetManifold()->pointCount * 2;
            }
        }
    }
};

Spawn TheSpawn() { return MakeSpawn(); }

void BM_CrowdStepOurComponents(benchmark::State& state) {
    kEnemies = static_cast<int>(state.range(0));
    kBullets = static_cast<int>(state.range(1));
    WrapperScene scene(TheSpawn());
    BulletHits::hits = ContactDamage::touches = 0;
    for (auto _ : state) scene.Step();
    state.counters["bulletHits/step"] =
        benchmark::Counter(static_cast<double>(BulletHits::hits), benchmark::Counter::kAvgIterations);
    state.counters["contacts"] = static_cast<double>(Physics2D::contactCount());
}

void BM_CrowdStepBareBox2D(benchmark::State& state) {
    kEnemies = static_cast<int>(state.range(0));
    kBullets = static_cast<int>(state.range(1));
    BareScene scene(TheSpawn());
    scene.hits = scene.touches = 0;
    for (auto _ : state) scene.Step();
    state.counters["bulletHits/step"] =
        benchmark::Counter(static_cast<double>(scene.hits), benchmark::Counter::kAvgIterations);
    state.counters["contacts"] = static_cast<double>(scene.world.GetContactCount());
}

}  // namespace

// The night's worst case at the default solver settings, then its parts, then with a
// lighter solver. Arguments: enemies, bullets, velocity and position iterations.
#define CROWD_ARGS                                                                                    \
    Args({5000, 2000, 8, 3})->Args({5000, 0, 8, 3})->Args({0, 2000, 8, 3})->Args({5000, 2000, 4, 2}) \
        ->Unit(benchmark::kMillisecond)
BENCHMARK(BM_CrowdStepOurComponents)->CROWD_ARGS;
BENCHMARK(BM_CrowdStepBareBox2D)->CROWD_ARGS;
BENCHMARK_MAIN();
