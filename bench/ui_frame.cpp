// The UI's share of a frame on the sample scene: layout, geometry and a pointer raycast.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Text.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// Shared set-up for the three benchmarks. The flag keeps the scene loaded from one benchmark to
// the next, and since it holds the load result, a failed load is tried again by the next caller.
bool LoadSample() {
    static bool loaded = false;
    if (loaded) return true;
    Fonts::Init();
    AssetDatabase::SetContentRoot(KELVANE_CONTENT_DIR);
    Camera::SetScreenSize(1280, 720);
    Runtime::Get().SetSceneLoader([](Scene& s, const std::string& p) { return AssetDatabase::LoadSceneInto(s, p); });
    loaded = Runtime::Get().LoadSceneNow("UISample", "scenes/UISample.json", 4);
    // Sixty frames run before anything is timed, so the measurements see a scene that has already
    // been running.
    Runtime::Get().StepFrames(60);
    return loaded;
}

void BM_UILayout(benchmark::State& state) {
    if (!LoadSample()) return state.SkipWithError("sample scene did not load");
    for (auto _ : state) LayoutAllCanvases();
}
BENCHMARK(BM_UILayout)->Unit(benchmark::kMicrosecond);

void BM_UIGeometry(benchmark::State& state) {
    if (!LoadSample()) return state.SkipWithError("sample scene did not load");
    UIGeometry geo;
    // One geometry object serves all iterations, and the quad counter is read from it after the
    // last build.
    for (auto _ : state) {
        UISystem::Get().BuildAll(geo);
        benchmark::DoNotOptimize(geo.quads.data());
    }
    state.counters["quads"] = static_cast<double>(geo.quads.size());
}
BENCHMARK(BM_UIGeometry)->Unit(benchmark::kMicrosecond);

void BM_UIRaycast(benchmark::State& state) {
    if (!LoadSample()) return state.SkipWithError("sample scene did not load");
    EventSystem* es = EventSystem::current();
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        // On the 1280x720 screen set in LoadSample, this point lies 260 to the right of the centre
        // (900 - 640) and exactly at half height.
        es->RaycastAll({900, 360}, hits);  // over an entry of the score list
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_UIRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
