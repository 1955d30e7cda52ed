// How long this machine takes right now to fetch a line from a random place in 256 KB,
// 3 MB and 12 MB. The frame benchmarks touch several megabytes a frame in no useful
// order, so they follow these figures: on a shared host the 3 MB walk reads about 15 ns
// while the cache is ours and over 100 ns while other tenants fill it. Run this next to a
// frame benchmark to tell a slower build from a busier host.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

namespace {

struct alignas(64) Line {
    uint32_t next;
};

// One cycle through every line in a shuffled order, so the prefetchers cannot guess.
std::vector<Line> MakeWalk(size_t bytes) {
    const size_t n = bytes / sizeof(Line);
    std::vector<uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::shuffle(order.begin() + 1, order.end(), std::mt19937(7));
    std::vector<Line> lines(n);
    for (size_t i = 0; i < n; ++i) lines[order[i]].next = order[(i + 1) % n];
    return lines;
}

void BM_RandomLineFetch(benchmark::State& state) {
    const std::vector<Line> lines = MakeWalk(static_cast<size_t>(state.range(0)) << 10);
    uint32_t at = 0;
    for (size_t i = 0; i < lines.size(); ++i) at = lines[at].next;  // warm the walk once
    constexpr int kSteps = 1 << 16;
    for (auto _ : state) {
        for (int i = 0; i < kSteps; ++i) at = lines[at].next;
        benchmark::DoNotOptimize(at);
    }
    // Reported per fetch: each step waits for the one before it.
    state.SetItemsProcessed(state.iterations() * kSteps);
    state.counters["ns_per_fetch"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSteps,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RandomLineFetch)->ArgName("KB")->Arg(256)->Arg(3072)->Arg(12288)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
