// A horde of 3,000 chasers kept topped up around a player who walks a wide circle,
// with 3,000 experience gems on the ground: each iteration is one frame with one
// physics step (steering, flocking, moves, the pickup-range contacts, the spawner's
// batches). Every frame up to 25 enemies that come within reach of the player drop out,
// as the gun's kills would, and the spawner refills the ring. The mixed benchmark runs
// the same scene with the night's five kinds and with the whole roster side by side:
// its casters shoot, lob and burn beams, its nests breed and its bombers burst.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "HordeField.h"
#include "engine/assets/AssetDatabase.h"

using namespace engine;
using namespace kelvane;
using benchfield::GemField;

namespace {

constexpr float kStep = 0.02f;
constexpr int kKillsPerFrame = 25;
constexpr float kReach = 4.0f;  // enemies this close to the player are shot down

// The night map's kinds, in about the shares of its late waves.
const std::vector<benchfield::MixEntry> kNightMix = {
    {"templates/ChaserEnemy.json", 50}, {"templates/enemies/Swarmer.json", 25}, {"templates/enemies/Ranged.json", 12},
    {"templates/enemies/Tank.json", 10}, {"templates/enemies/Elite.json", 3}};
// The whole roster of horde kinds.
const std::vector<benchfield::MixEntry> kRosterMix = {
    {"templates/ChaserEnemy.json", 16},         {"templates/enemies/Swarmer.json", 10},
    {"templates/enemies/Mite.json", 14},        {"templates/enemies/Ranged.json", 6},
    {"templates/enemies/Wisp.json", 7},         {"templates/enemies/Hexweaver.json", 5},
    {"templates/enemies/Lobber.json", 5},       {"templates/enemies/Watcher.json", 5},
    {"templates/enemies/Nest.json", 2},         {"templates/enemies/Bomber.json", 8},
    {"templates/enemies/Tank.json", 6},         {"templates/enemies/Bulwark.json", 4},
    {"templates/enemies/Ram.json", 4},          {"templates/enemies/Elite.json", 1.5f},
    {"templates/enemies/EliteWarlock.json", 1.5f}, {"templates/enemies/EliteBrute.json", 1}};

struct Arena {
    GemField field{11};
    HordeSpawner* horde = nullptr;
    std::vector<std::string> kinds{"ChaserEnemy"};

    int Active() const {
        int n = 0;
        for (const std::string& k : kinds) n += horde->CountActiveObjects(k);
        return n;
    }

    void Frame() {
        field.Walk();
        // The gun's work: enemies that reach the player's reach drop out (a few a frame).
        const Vector3 p = field.player->transform()->position();
        int kills = 0;
        for (const std::string& kind : kinds)
            for (auto& e : field.pool->GetAllPooledObjects(kind)) {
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

Arena MakeArena(int enemies, int gems, const std::vector<benchfield::MixEntry>* mix = nullptr) {
    benchfield::LoadProject();
    Arena a;
    if (mix) {
        a.kinds.clear();
        for (const auto& m : *mix) a.kinds.push_back(AssetDatabase::LoadTemplate(m.path)->name);
        a.horde = benchfield::BuildHordeMix(a.field, gems, enemies, *mix, 20, 100, kStep);
    } else {
        a.horde = benchfield::BuildHorde(a.field, gems, enemies, 20, 100, kStep);
    }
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
// mix 0: the night's five kinds; mix 1: the whole roster. Same size, same gems.
void BM_HordeMix(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    Arena a = MakeArena(enemies, 3000, state.range(1) == 0 ? &kNightMix : &kRosterMix);
    double activeSum = 0;
    for (auto _ : state) {
        a.Frame();
        activeSum += a.Active();
    }
    const double meanActive = activeSum / static_cast<double>(state.iterations());
    if (meanActive < 0.9 * enemies) state.SkipWithError("the horde was not kept topped up");
    state.counters["enemies"] = meanActive;
    state.counters["kinds"] = static_cast<double>(a.kinds.size());
    state.counters["bullets"] = static_cast<double>(a.field.pool->GetAllPooledObjects("EnemyBullet").size());
    Runtime::Get().Reset();
}
BENCHMARK(BM_HordeMix)->ArgNames({"enemies", "mix"})->Args({3000, 0})->Args({3000, 1})->Unit(benchmark::kMillisecond);

BENCHMARK(BM_HordeAndGems)->ArgNames({"enemies", "gems"})->Args({3000, 3000})->Args({3000, 0})->Args({0, 3000})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
