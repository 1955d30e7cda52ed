// 5,000 active enemies chasing the player: each physics step the controller steers
// every one (a two-slot neighbour query each) and the movement system moves every body.
// Measured as the whole fixed step (steering, moving and the Box2D step) and as the
// steering and moving alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "combat/TagLayerUtil.h"
#include "enemies/AIComponent.h"
#include "enemies/AIController.h"
#include "enemies/MoveComponent2D.h"
#include "enemies/MoveSystem2D.h"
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

BENCHMARK_MAIN();
