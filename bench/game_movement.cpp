// 5,000 active enemies chasing the player: each physics step the controller steers
// every one (a two-slot neighbour query each) and the movement system moves every body.
// Measured as the whole fixed step (steering, moving and the Box2D step) and as the
// steering and moving alone, with the neighbour queries alone beside them.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/pools/TagLayerUtil.h"
#include "enemies/ai/AIComponent.h"
#include "enemies/ai/AIController.h"
#include "enemies/movement/MoveComponent2D.h"
#include "enemies/movement/MoveSystem2D.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;
using namespace kelvane;

namespace {

constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 150;  // long enough for the horde to close in and crowd

struct Horde {
    AIController* controller = nullptr;
    MoveSystem2D* movement = nullptr;
};

Horde MakeHorde(int enemies) {
    Runtime::Get().Reset();
    ProjectSettings::Load(std::string(KELVANE_CONTENT_DIR) + "/settings/project.json");
    TagLayerUtil::Init();
    GameObject* player = GameObject::Create("Player");
    player->tag = "Player";
    GameObject* systems = GameObject::Create("Systems");
    Horde h;
    h.controller = systems->AddComponent<AIController>();
    h.controller->followTransform = player->transform();
    h.controller->flockDistance = 0.7f;
    h.movement = systems->AddComponent<MoveSystem2D>();
    Rng rng(99);
    for (int i = 0; i < enemies; ++i) {
        GameObject* go = GameObject::Create("Enemy");
        go->SetActive(false);
        go->tag = "Enemy";
        go->layer = TagLayerUtil::Enemy;
        const float r = 30.0f * std::sqrt(rng.Range(0.0f, 1.0f)), a = rng.Range(0.0f, 360.0f);
        go->transform()->SetPosition(Vector2{r, 0.0f}.Rotated(a));
        go->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
        go->AddComponent<CircleCollider2D>()->radius = 0.3f;
        auto* mover = go->AddComponent<MoveComponent2D>();
        mover->drag = 1;
        auto* ai = go->AddComponent<AIComponent>();
        ai->moveComponent = mover;
        ai->baseMaxMoveSpeed = 3;
        ai->baseAcceleration = 10;
        go->SetActive(true);
    }
    Runtime::Get().StepFrames(kWarmUpSteps, kStep);
    return h;
}

}  // namespace

static void BM_HordeFixedStep(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    MakeHorde(enemies);
    if (static_cast<int>(AIController::aiComponents.size()) != enemies) state.SkipWithError("enemies did not register");
    for (auto _ : state) Runtime::Get().Frame(kStep);  // one frame of one fixed step
    state.SetItemsProcessed(state.iterations() * enemies);
    Runtime::Get().Reset();
}
BENCHMARK(BM_HordeFixedStep)->Arg(5000)->Unit(benchmark::kMillisecond);

static void BM_HordeSteerAndMove(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    Horde h = MakeHorde(enemies);
    Time::inFixedTimeStep = true;
    for (auto _ : state) {
        h.controller->FixedUpdate();
        h.movement->FixedUpdate();
    }
    Time::inFixedTimeStep = false;
    state.SetItemsProcessed(state.iterations() * enemies);
    Runtime::Get().Reset();
}
BENCHMARK(BM_HordeSteerAndMove)->Arg(5000)->Unit(benchmark::kMillisecond);

// The neighbour queries alone, one per enemy, to show their share of the steering.
static void BM_HordeNeighbourQueries(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    Horde h = MakeHorde(enemies);
    int64_t crowded = 0;
    for (auto _ : state) {
        for (AIComponent* ai : AIController::aiComponents) crowded += h.controller->GetClosestAI(ai) != nullptr;
    }
    state.counters["crowded"] = benchmark::Counter(static_cast<double>(crowded) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * enemies);
    Runtime::Get().Reset();
}
BENCHMARK(BM_HordeNeighbourQueries)->Arg(5000)->Unit(benchmark::kMillisecond);

// The same queries straight on a bare Box2D world holding circles where the horde
// stands, stopping at two hits and testing circles by distance: the floor under the
// engine's query for this crowd.
static void BM_HordeNeighbourQueriesBareBox2D(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    MakeHorde(enemies);
    std::vector<b2Vec2> at;
    for (AIComponent* ai : AIController::aiComponents) {
        Vector2 p = ai->transform()->position();
        at.push_back({p.x, p.y});
    }
    Runtime::Get().Reset();
    b2World world({0, 0});
    b2CircleShape circle;
    circle.m_radius = 0.3f;
    for (const b2Vec2& p : at) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = p;
        world.CreateBody(&def)->CreateFixture(&circle, 1.0f);
    }
    struct TwoSlots final : b2QueryCallback {
        b2Vec2 center;
        float radius = 0;
        int found = 0;
        bool ReportFixture(b2Fixture* f) override {
            const auto* c = static_cast<const b2CircleShape*>(f->GetShape());
            const b2Vec2 d = f->GetBody()->GetPosition() - center;
            const float r = radius + c->m_radius;
            if (d.LengthSquared() <= r * r) ++found;
            return found < 2;
        }
    } q;
    q.radius = 0.7f;
    int64_t crowded = 0;
    for (auto _ : state) {
        for (const b2Vec2& p : at) {
            q.center = p;
            q.found = 0;
            b2AABB box;
            box.lowerBound = p - b2Vec2(q.radius, q.radius);
            box.upperBound = p + b2Vec2(q.radius, q.radius);
            world.QueryAABB(&q, box);
            crowded += q.found > 1;
        }
    }
    state.counters["crowded"] = benchmark::Counter(static_cast<double>(crowded) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * enemies);
}
BENCHMARK(BM_HordeNeighbourQueriesBareBox2D)->Arg(5000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
