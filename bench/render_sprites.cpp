// One frame with 10,000 animated sprites from one atlas.
//   BM_RenderOurSide      culling, sorting, batching and submitting to the null device
//   BM_AnimateAndRender   the same plus the 10,000 animator updates of a whole frame
//   BM_SoftwareFrame/N    the whole frame drawn by the SDL software renderer at 1280x720 (N sprites)
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

void BuildField(float spread, int count = 10000) {
    Runtime::Get().Reset();
    ProjectSettings::Load(std::string(KELVANE_CONTENT_DIR) + "/settings/project.json");
    SpriteLibrary::SetContentRoot(KELVANE_CONTENT_DIR);
    AnimatorController* ctrl = AnimatorController::Load("sprites/animations/slime.anim.json");
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->AddComponent<Camera>()->orthographicSize = 9;
    Rng rng(42);
    const char* layers[] = {"Enemies", "Pickups", "Player"};
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Slime");
        go->transform()->SetPosition({rng.Range(-16.0f, 16.0f) * spread, rng.Range(-9.0f, 9.0f) * spread, 0});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSortingLayerName(layers[i % 3]);
        sr->sortingOrder = rng.Range(0, 5);
        auto* anim = go->AddComponent<Animator>();
        anim->SetController(ctrl);
        anim->Play("Idle", rng.Value());
    }
}

void Report(benchmark::State& state) {
    const RenderStats& s = RenderSystem::Get().lastStats();
    state.counters["visible"] = s.visible;
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["worldBatches"] = s.worldBatches;
}

// spread 1: every sprite in view; 2: a quarter in view, the rest culled.
void BM_RenderOurSide(benchmark::State& state) {
    BuildField(static_cast<float>(state.range(0)));
    NullRenderDevice device(1280, 720);
    RenderSystem::Get().SetDevice(&device);
    RenderSystem::Get().RenderFrame(false);  // first frame uploads the page
    for (auto _ : state) RenderSystem::Get().RenderFrame(false);
    Report(state);
    RenderSystem::Get().SetDevice(nullptr);
    Runtime::Get().Reset();
}
BENCHMARK(BM_RenderOurSide)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_AnimateAndRender(benchmark::State& state) {
    BuildField(1);
    NullRenderDevice device(1280, 720);
    RenderSystem::Get().SetDevice(&device);
    Runtime::Get().StepFrames(2);
    for (auto _ : state) Runtime::Get().Frame(1.0f / 60.0f);
    Report(state);
    RenderSystem::Get().SetDevice(nullptr);
    Runtime::Get().Reset();
}
BENCHMARK(BM_AnimateAndRender)->Unit(benchmark::kMillisecond);

// Sprites are 40 px on screen here: 10,000 of them blend about 16 million pixels.
void BM_SoftwareFrame(benchmark::State& state) {
    BuildField(1, static_cast<int>(state.range(0)));
    if (!Graphics::CreateOffscreen(1280, 720)) {
        state.SkipWithError("no SDL software renderer");
        return;
    }
    Runtime::Get().StepFrames(2);
    for (auto _ : state) Runtime::Get().Frame(1.0f / 60.0f);
    Report(state);
    Graphics::Shutdown();
    Runtime::Get().Reset();
}
BENCHMARK(BM_SoftwareFrame)->Arg(10000)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
