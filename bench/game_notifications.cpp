// Cost of one post through the shared notification center, the path every shot, hit
// and kill takes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/NotificationExtensions.h"
#include "core/NotificationCenter.h"

namespace {

using kelvane::NotificationArg;
using kelvane::NotificationHandler;

struct Counter {
    int calls = 0;
    void On(engine::Object*, NotificationArg arg) { calls += arg.As<int>() ? 1 : 0; }
};

const std::string kName = "Bench.ImpactEvent";

// Ten any-sender observers, the sender posting with a boxed int argument.
void BM_PostToTenObservers(benchmark::State& state) {
    engine::Object sender;
    std::vector<Counter> observers(10);
    for (auto& o : observers) kelvane::AddObserver(&o, &Counter::On, kName);
    int damage = 12;
    for (auto _ : state) kelvane::PostNotification(&sender, kName, &damage);
    benchmark::DoNotOptimize(observers[9].calls);
    for (auto& o : observers) kelvane::RemoveObserver(&o, &Counter::On, kName);
    kelvane::NotificationCenter::instance().Clean();
}
BENCHMARK(BM_PostToTenObservers);

// The same, with five observers of this very sender and five of any sender, among 200
// other senders registered under the same name (enemies watching their own health).
void BM_PostToTenObserversAmongManySenders(benchmark::State& state) {
    std::vector<std::unique_ptr<engine::Object>> others(200);
    for (auto& o : others) o = std::make_unique<engine::Object>();
    engine::Object sender;
    std::vector<Counter> observers(10 + others.size());
    for (size_t i = 0; i < 10; ++i)
        kelvane::AddObserver(&observers[i], &Counter::On, kName, i < 5 ? &sender : nullptr);
    for (size_t i = 0; i < others.size(); ++i)
        kelvane::AddObserver(&observers[10 + i], &Counter::On, kName, others[i].get());
    int damage = 12;
    for (auto _ : state) kelvane::PostNotification(&sender, kName, &damage);
    benchmark::DoNotOptimize(observers[9].calls);
    for (size_t i = 0; i < 10; ++i)
        kelvane::RemoveObserver(&observers[i], &Counter::On, kName, i < 5 ? &sender : nullptr);
    for (size_t i = 0; i < others.size(); ++i)
        kelvane::RemoveObserver(&observers[10 + i], &Counter::On, kName, others[i].get());
    kelvane::NotificationCenter::instance().Clean();
}
BENCHMARK(BM_PostToTenObserversAmongManySenders);

}  // namespace

BENCHMARK_MAIN();
