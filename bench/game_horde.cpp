// A horde of 3,000 chasers kept topped up around a player who walks a wide circle,
// with 3,000 experience gems on the ground: each iteration is one frame with one
// physics step (steering, flocking, moves, the pickup-range contacts, the spawner's
// batches). Every frame up to 25 enemies that come within reach of the player drop out,
// as the gun's kills would, and the spawner refills the ring.
#include <benchmark/benchmark.h>

#include "HordeField.h"

using namespace engine;
using namespace kelvane;
using benchfield::GemField;

namespace {

constexpr float kStep = 0.02f;
constexpr int kKillsPerFrame = 25;
constexpr float kReach = 4.0f;  // enemies this close to the player are shot down

struct Arena {
    GemField field{11};
    HordeSpawner* horde = nullptr;

    void Frame() {
        field.Walk();
        // The gun's work: enemies that reach the player's reach drop out (a few a frame).
        const Vector3 p = field.player->transform()->position();
        int kills = 0;
        for (auto& e : field.pool->GetAllPooledObjects("ChaserEnemy")) {
            if (kills == kKillsPerFrame) break;
            GameObject* g = e.get();
            if (!g || !g->activeSelf()) continue;
            const Vector3 q = g->transform()->position();
            if ((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) < kReach * kReach) {
                g->SetActive(false);
                ++kills;
            }
        }
        Runtime::Get().Frame(kStep);
    }
};

Arena MakeArena(int enemies, int gems) {
    benchfield::LoadProject();
    Arena a;
    a.horde = benchfield::BuildHorde(a.field, gems, enemies, 20, 100, kStep);
    // Warm up: the ring filled, the horde closing in, gems flying.
    for (int i = 0; i < 120; ++i) a.Frame();
    return a;
}

void BM_HordeAndGems(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    Arena a = MakeArena(enemies, static_cast<int>(state.range(1)));
    double activeSum = 0;
    for (auto _ : state) {
        a.Frame();
        activeSum += a.horde->CountActiveObjects("ChaserEnemy");
    }
    const double meanActive = activeSum / static_cast<double>(state.iterations());
    if (meanActive < 0.95 * enemies) state.SkipWithError("the horde was not kept topped up");
    state.counters["enemies"] = meanActive;
    state.counters["gems"] = static_cast<double>(a.field.pool->GetAllPooledObjects("Gem").size());
    Runtime::Get().Reset();
}
// The full scene, then each half alone to show where the time goes.
BENCHMARK(BM_HordeAndGems)->ArgNames({"enemies", "gems"})->Args({3000, 3000})->Args({3000, 0})->Args({0, 3000})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
