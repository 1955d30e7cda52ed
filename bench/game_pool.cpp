// Building the gun's 5,000-copy bullet pool, and handing out a copy when a free one sits
// just past the cursor (the steady state of firing).
#include <benchmark/benchmark.h>

#include "combat/pools/ObjectPooler.h"
#include "combat/TimeToLive.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflect.h"

using namespace engine;
using kelvane::ObjectPooler;

namespace bench_pool {

// Stands in for the projectile's own component: a dozen serialized fields.
class BulletLike : public Behaviour {
public:
    float speed = 12, drag = 0, lifetime = 2, size = 1;
    int damage = 3, pierce = 0, bounce = 0;
    bool crit = false, explode = false;
    Vector2 direction{1, 0};
    Color tint = Color::white();
    std::string objectPoolTag = "Bullet";
    Ref<GameObject> trail;
};
ENGINE_TYPE(BulletLike, Behaviour) {
    t.Field("speed", &BulletLike::speed).Field("drag", &BulletLike::drag).Field("lifetime", &BulletLike::lifetime);
    t.Field("size", &BulletLike::size).Field("damage", &BulletLike::damage).Field("pierce", &BulletLike::pierce);
    t.Field("bounce", &BulletLike::bounce).Field("crit", &BulletLike::crit).Field("explode", &BulletLike::explode);
    t.Field("direction", &BulletLike::direction).Field("tint", &BulletLike::tint);
    t.Field("objectPoolTag", &BulletLike::objectPoolTag).Field("trail", &BulletLike::trail);
}

GameObject* BulletTemplate() {
    GameObject* tpl = GameObject::Create("Bullet", Runtime::Get().templateScene());
    GameObject* trail = GameObject::Create("Trail", Runtime::Get().templateScene());
    trail->transform()->SetParent(tpl->transform(), false);
    tpl->AddComponent<BulletLike>()->trail = trail;
    tpl->AddComponent<kelvane::TimeToLive>()->lifetime = 2;
    return tpl;
}

}  // namespace bench_pool

static void BM_BuildBulletPool(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Runtime::Get().Reset();
        GameObject* tpl = bench_pool::BulletTemplate();
        auto* pool = GameObject::Create("Pool")->AddComponent<ObjectPooler>();
        state.ResumeTiming();
        pool->AddObject("Bullet", tpl, copies, true);
        benchmark::DoNotOptimize(pool->GetAllPooledObjects("Bullet").data());
    }
    state.SetItemsProcessed(state.iterations() * copies);
    Runtime::Get().Reset();
}
BENCHMARK(BM_BuildBulletPool)->Arg(5000)->Unit(benchmark::kMillisecond);

// The copy just past the cursor is free, as it is in steady firing, where copies come
// back in creation order. Nothing is activated, so every request finds the next copy
// free at once and the cursor walks round the pool.
static void BM_GetPooledObjectFreeNextToCursor(benchmark::State& state) {
    Runtime::Get().Reset();
    GameObject* tpl = bench_pool::BulletTemplate();
    auto* pool = GameObject::Create("Pool")->AddComponent<ObjectPooler>();
    pool->AddObject("Bullet", tpl, static_cast<int>(state.range(0)), true);
    const std::string tag = "Bullet";
    for (auto _ : state) {
        GameObject* got = pool->GetPooledObject(tag);
        benchmark::DoNotOptimize(got);
    }
    if (pool->GetAllPooledObjects(tag).size() != static_cast<size_t>(state.range(0)))
        state.SkipWithError("the pool grew: a request found no free copy");
    Runtime::Get().Reset();
}
BENCHMARK(BM_GetPooledObjectFreeNextToCursor)->Arg(5000);

BENCHMARK_MAIN();
