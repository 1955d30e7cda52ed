// One frame of the tween system with many tweens running at once.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

// Transform tweens on separate objects, looping so none finishes while measured.
void BM_TweenUpdateMoveScale(benchmark::State& state) {
    Runtime::Get().Reset();
    Tween::cancelAll();
    const int n = static_cast<int>(state.range(0));
    Tween::init(n);
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("t");
        if (i % 2 == 0)
            Tween::moveLocal(go, {static_cast<float>(i % 17), 3.0f, 0.0f}, 0.7f).setEase(Ease::OutBack).setLoopPingPong();
        else
            Tween::scale(go, {2.0f, 2.0f, 1.0f}, 0.5f).setEase(Ease::InOutSine).setLoopForever();
    }
    Tween::update(1.0f / 60.0f, 1.0f / 60.0f);  // starts them all (captures start values)
    for (auto _ : state) Tween::update(1.0f / 60.0f, 1.0f / 60.0f);
    state.counters["tweens"] = Tween::count();
    Tween::cancelAll();
    Runtime::Get().Reset();
}
BENCHMARK(BM_TweenUpdateMoveScale)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Value tweens with a callback, as UI fades and counters use them.
void BM_TweenUpdateValues(benchmark::State& state) {
    Tween::cancelAll();
    const int n = static_cast<int>(state.range(0));
    Tween::init(n);
    std::vector<float> sink(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        Tween::value(0.0f, 1.0f, 0.9f, [&sink, i](float v) { sink[static_cast<size_t>(i)] = v; })
            .setEase(Ease::OutCubic)
            .setIgnoreTimeScale(true)
            .setLoopPingPong();
    for (auto _ : state) {
        Tween::update(0.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(sink.data());
    }
    state.counters["tweens"] = Tween::count();
    Tween::cancelAll();
}
BENCHMARK(BM_TweenUpdateValues)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
