// The horde scene with statuses: 3,000 chasers closing on a player who walks a wide
// circle, with 2,000 of them kept burning and 1,000 kept frozen, beside the same horde
// with no statuses. Each iteration is one frame; both variants run the same upkeep loop
// (asking each enemy whether it still burns or is frozen), and only the first one
// re-applies what has run out. Enemies have health enough to outlive the run.
#include <benchmark/benchmark.h>

#include "HordeField.h"
#include "combat/elements/BurnSystem.h"
#include "combat/elements/FreezeSystem.h"

using namespace engine;
using namespace kelvane;
using benchfield::GemField;

namespace {

constexpr float kStep = 0.02f;
constexpr int kEnemies = 3000;
constexpr int kBurning = 2000;
constexpr int kFrozen = 1000;

struct Arena {
    GemField field{11};
    HordeSpawner* horde = nullptr;
    BurnSystem* burn = nullptr;
    FreezeSystem* freeze = nullptr;
    bool statuses = false;
    int burning = 0, frozen = 0;

    void Frame() {
        field.Walk();
        int i = 0;
        burning = frozen = 0;
        for (auto& e : field.pool->GetAllPooledObjects("ChaserEnemy")) {
            GameObject* g = e.get();
            if (!g || !g->activeInHierarchy()) continue;
            if (i < kBurning) {
                if (burn->IsBurning(g)) ++burning;
                else if (statuses) burn->Burn(g, 1);
            } else if (i < kBurning + kFrozen) {
                if (freeze->IsFrozen(g)) ++frozen;
                else if (statuses) freeze->Freeze(g);
            }
            ++i;
        }
        Runtime::Get().Frame(kStep);
    }
};

Arena MakeArena(bool statuses) {
    benchfield::LoadProject();
    Arena a;
    a.statuses = statuses;
    a.horde = benchfield::BuildHorde(a.field, 0, kEnemies, 100000, 200, kStep);
    // The burn ticks show their numbers, as in the battle.
    a.field.pool->AddObject("DamageNumber", AssetDatabase::LoadTemplate("templates/projectiles/DamageNumber.json"), 96, true);

    GameObject* elements = GameObject::Create("Elements");
    a.burn = elements->AddComponent<BurnSystem>();
    a.burn->burnFXPrefab = AssetDatabase::LoadTemplate("templates/elements/BurnFX.json");
    a.burn->burnFXOPTag = "BurnFX";
    a.freeze = elements->AddComponent<FreezeSystem>();
    a.freeze->freezeFXPrefab = AssetDatabase::LoadTemplate("templates/elements/FreezeFX.json");
    a.freeze->freezeFXLargePrefab = AssetDatabase::LoadTemplate("templates/elements/FreezeFXLarge.json");

    // Warm up: the ring filled, every status applied and its visuals grown in the pools.
    for (int i = 0; i < 300; ++i) a.Frame();
    return a;
}

void BM_HordeWithStatuses(benchmark::State& state) {
    const bool statuses = state.range(0) != 0;
    Arena a = MakeArena(statuses);
    double burning = 0, frozen = 0, active = 0;
    for (auto _ : state) {
        a.Frame();
        burning += a.burning;
        frozen += a.frozen;
        active += a.horde->CountActiveObjects("ChaserEnemy");
    }
    const auto n = static_cast<double>(state.iterations());
    if (active / n < 0.95 * kEnemies) state.SkipWithError("the horde was not kept topped up");
    if (statuses && (burning / n < 0.95 * kBurning || frozen / n < 0.9 * kFrozen))
        state.SkipWithError("the statuses were not kept up");
    state.counters["enemies"] = active / n;
    state.counters["burning"] = burning / n;
    state.counters["frozen"] = frozen / n;
    Runtime::Get().Reset();
    AssetDatabase::Clear();
}
// Without statuses first, then with 2,000 burning and 1,000 frozen.
BENCHMARK(BM_HordeWithStatuses)->ArgName("statuses")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
