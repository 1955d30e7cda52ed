// 3,000 experience gems lying around a player who walks through them: each frame (one
// physics step with the pickup-range contacts, the flights, the tweens) gems in range
// fly in and go back to the pool, and every gem collected is dropped again elsewhere,
// so the field always holds 3,000.
#include <benchmark/benchmark.h>

#include "GemField.h"

using namespace engine;
using benchfield::GemField;

namespace {

constexpr float kStep = 0.02f;

GemField MakeField(int gems) {
    benchfield::LoadProject();
    GemField f(5);
    f.Build(GameObject::Create("Pool")->AddComponent<kelvane::ObjectPooler>(), gems);
    for (int i = 0; i < 60; ++i) {  // warm up: flights under way, pool rotating
        f.Walk();
        Runtime::Get().Frame(kStep);
    }
    return f;
}

void BM_GemsOnTheGround(benchmark::State& state) {
    GemField f = MakeField(static_cast<int>(state.range(0)));
    const float before = f.xp->xp;
    const int levelBefore = f.xp->level;
    for (auto _ : state) {
        f.Walk();
        Runtime::Get().Frame(kStep);
    }
    if (f.xp->level == levelBefore && f.xp->xp == before) state.SkipWithError("no gem was collected");
    state.counters["gems"] = static_cast<double>(f.pool->GetAllPooledObjects("Gem").size());
    Runtime::Get().Reset();
}
BENCHMARK(BM_GemsOnTheGround)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
