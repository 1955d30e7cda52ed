// 2,000 bullets in flight against 2,000 enemies: one frame of one physics step in which
// every bullet hits, so the step carries the moves, the contacts, the damage with its
// tweak requests and notifications, the pierces and bounces, the knockback and a damage
// number per hit (taken from its pool, shown, and updated). Every variant counts the
// heap allocations made inside the measured step.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "combat/DamagePopupSpawner.h"
#include "combat/Health.h"
#include "combat/Knockback.h"
#include "combat/pools/ObjectPooler.h"
#include "combat/Projectile.h"
#include "combat/ProjectileFactory.h"
#include "combat/WorldTextPopup.h"
#include "enemies/ai/AIComponent.h"
#include "enemies/movement/MoveComponent2D.h"
#include "enemies/movement/MoveSystem2D.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/WorldText.h"

using namespace engine;
using namespace kelvane;

// Heap allocations made while `counting` is set (the measured step only).
namespace alloc_count {
bool counting = false;
long count = 0;
}  // namespace alloc_count

// Kept out of line: inlined, the compiler would pair a new with the free inside delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (alloc_count::counting) ++alloc_count::count;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return ::operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// How the enemies' hurt event reaches their damage numbers.
enum class HurtBinding { Code, Content };

constexpr int kEnemyLayer = 9, kBulletLayer = 10;
constexpr int kColumns = 50;
constexpr float kSpacing = 2.0f;
constexpr float kStep = 0.02f;

struct Arena {
    ObjectPooler* pool = nullptr;
    ProjectileFactory* factory = nullptr;
    std::vector<GameObject*> enemies;
    std::vector<Vector3> homes;
    std::vector<Projectile*> shots;

    void Build(int count, HurtBinding binding) {
        Runtime::Get().Reset();
        if (binding == HurtBinding::Content) {
            // Layer names for the template; the template itself lives beside this bench.
            ProjectSettings::Load(std::string(KELVANE_CONTENT_DIR) + "/settings/project.json");
            AssetDatabase::SetContentRoot(std::string(KELVANE_CONTENT_DIR) + "/../bench/data");
        }
        Physics2D::IgnoreLayerCollision(kBulletLayer, kBulletLayer);
        Physics2D::IgnoreLayerCollision(kEnemyLayer, kEnemyLayer);
        pool = GameObject::Create("Pool")->AddComponent<ObjectPooler>();
        factory = GameObject::Create("Factory")->AddComponent<ProjectileFactory>();
        GameObject::Create("Movers")->AddComponent<MoveSystem2D>();

        Scene* templates = Runtime::Get().templateScene();
        GameObject* bullet = GameObject::Create("Bullet", templates);
        bullet->layer = kBulletLayer;
        bullet->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        auto* shape = bullet->AddComponent<CircleCollider2D>();
        shape->radius = 0.1f;
        shape->isTrigger = true;  // a pierce passes through
        bullet->AddComponent<MoveComponent2D>();
        bullet->AddComponent<Knockback>();
        bullet->AddComponent<Projectile>();
        pool->AddObject("Bullet", bullet, 5000, true);

        GameObject* number = GameObject::Create("DamageNumber", templates);
        number->AddComponent<WorldText>();
        number->AddComponent<WorldTextPopup>()->lifetime = 0.6f;
        pool->AddObject("DamageNumber", number, 5000, true);

        GameObject* enemy = nullptr;
        if (binding == HurtBinding::Content) {
            enemy = AssetDatabase::LoadTemplate("templates/HurtBoundEnemy.json");
        } else {
            enemy = GameObject::Create("Enemy", templates);
            enemy->tag = "Enemy";
            enemy->layer = kEnemyLayer;
            enemy->AddComponent<Rigidbody2D>();
            enemy->AddComponent<CircleCollider2D>()->radius = 0.4f;
            enemy->AddComponent<MoveComponent2D>()->drag = 2;
            enemy->AddComponent<AIComponent>();
            enemy->AddComponent<Health>()->_maxHP = 1000000;
            enemy->AddComponent<DamagePopupSpawner>()->popupOpTag = "DamageNumber";
        }
        for (int i = 0; enemy && i < count; ++i) {
            Vector3 at{(i % kColumns) * kSpacing, (i / kColumns) * kSpacing, 0};
            GameObject* e = Instantiate(enemy, at, 0);
            if (binding == HurtBinding::Code) {
                auto* popups = e->GetComponent<DamagePopupSpawner>();
                e->GetComponent<Health>()->onHurt.AddListener(popups, &DamagePopupSpawner::OnDamageTaken);
            }
            enemies.push_back(e);
            homes.push_back(at);
        }
        Runtime::Get().StepFrames(1, kStep);  // enemies and movers register
    }

    /// Puts every enemy back and clears the last volley's bullets and numbers.
    void Reset() {
        for (Projectile* p : shots)
            if (p->gameObject()->activeSelf()) p->gameObject()->SetActive(false);
        shots.clear();
        for (auto& n : pool->GetAllPooledObjects("DamageNumber"))
            if (n->activeSelf()) n->SetActive(false);
        for (size_t i = 0; i < enemies.size(); ++i) {
            enemies[i]->GetComponent<MoveComponent2D>()->SetVector({});
            enemies[i]->transform()->SetPosition(homes[i]);
        }
    }

    /// Fires one bullet at each enemy of one wave, `steps` moves short of touching it:
    /// half of them pierce and fly on, the others end on the hit (or bounce, when asked).
    /// The waves take every other pair of enemies, so each holds both kinds.
    void Fire(bool bounce, int wave, int steps) {
        ProjectileRecipe recipe;
        recipe.objectPoolTag = "Bullet";
        recipe.damage = 7;
        recipe.projectileSpeed = 20;
        recipe.size = 1;
        recipe.knockback = 3;
        for (size_t i = 0; i < enemies.size(); ++i) {
            if (static_cast<int>(i / 2 % 2) != wave) continue;
            recipe.piercing = i % 2 == 0 ? 1 : 0;
            recipe.bounce = bounce && i % 2 == 1 ? 1 : 0;
            // Each step moves a bullet 0.4; after its last settling step a gap of 0.05 is
            // left, which the timed step closes.
            Vector3 from = homes[i] - Vector3{0.55f + 0.4f * static_cast<float>(steps), 0, 0};
            if (Projectile* p = factory->SpawnProjectile(recipe, {1, 0}, from, 1.0f, false)) shots.push_back(p);
        }
    }

    /// A volley whose bullets all hit in the next step. Bullets in sustained fire are at
    /// every stage of their flight, and the broad phase refits a bullet's box only every
    /// other step: so half the volley is fired a step earlier than the other half.
    void Volley(bool bounce) {
        Reset();
        Fire(bounce, 0, 2);
        Runtime::Get().StepFrames(1, kStep);
        Fire(bounce, 1, 1);
        Runtime::Get().StepFrames(1, kStep);  // the second wave's starts and teleports settle
    }

    int Damaged() const {
        int n = 0;
        for (GameObject* e : enemies) {
            auto* h = e->GetComponent<Health>();
            n += h->HP < h->maxHP();
            h->HP = h->maxHP();
        }
        return n;
    }
};

// Not inlined, so a profile can tell the measured frame from the set-up around it.
[[gnu::noinline]] void MeasuredFrame() { Runtime::Get().Frame(kStep); }

void Run(benchmark::State& state, bool bounce, HurtBinding binding = HurtBinding::Code) {
    const int count = static_cast<int>(state.range(0));
    Arena arena;
    arena.Build(count, binding);
    if (arena.enemies.empty()) {
        state.SkipWithError("the enemy template did not load");
        return;
    }
    arena.Volley(bounce);
    Runtime::Get().StepFrames(1, kStep);  // warm-up: the bullets' first hits, pools touched
    arena.Damaged();
    int hits = 0;
    long steps = 0, allocations = 0, totalHits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        arena.Volley(bounce);
        state.ResumeTiming();
        alloc_count::count = 0;
        alloc_count::counting = true;
        MeasuredFrame();  // one physics step: the hits happen here
        alloc_count::counting = false;
        state.PauseTiming();
        allocations += alloc_count::count;
        hits = arena.Damaged();
        totalHits += hits;
        ++steps;
        state.ResumeTiming();
    }
    state.counters["enemiesHit"] = hits;
    state.counters["allocsPerStep"] = steps ? static_cast<double>(allocations) / static_cast<double>(steps) : 0.0;
    state.counters["allocsPerHit"] = totalHits ? static_cast<double>(allocations) / static_cast<double>(totalHits) : 0.0;
    if (hits < count * 9 / 10) state.SkipWithError("most bullets missed: the step measured no hits");
    Runtime::Get().Reset();
}
// Hits, pierces and damage numbers.
void BM_BulletsHitEnemiesInOneStep(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_BulletsHitEnemiesInOneStep)->Arg(2000)->Unit(benchmark::kMillisecond);

// The same with every bullet that does not pierce bouncing instead of ending: each
// bounce scans the whole enemy list for the enemy nearest the one hit.
void BM_BulletsHitAndBounceInOneStep(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_BulletsHitAndBounceInOneStep)->Arg(2000)->Unit(benchmark::kMillisecond);

// Hits on enemies whose template binds the hurt event in content (a persistent call to
// the damage number spawner), the way the game's enemy templates do.
void BM_BulletsHitContentBoundEnemiesInOneStep(benchmark::State& state) { Run(state, false, HurtBinding::Content); }
BENCHMARK(BM_BulletsHitContentBoundEnemiesInOneStep)->Arg(2000)->Unit(benchmark::kMillisecond);

// The hit path alone, without the physics step around it: each content-bound enemy
// takes one bullet's damage (tweak requests, notifications, its hurt event and the
// damage number it shows).
void BM_DamageToContentBoundEnemies(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Arena arena;
    arena.Build(count, HurtBinding::Content);
    if (arena.enemies.empty()) {
        state.SkipWithError("the enemy template did not load");
        return;
    }
    std::vector<Health*> healths;
    for (GameObject* e : arena.enemies) healths.push_back(e->GetComponent<Health>());
    auto hitAll = [&] {
        for (Health* h : healths) h->TakeDamage(DamageType::Bullet, 7, 1.0f);
    };
    hitAll();  // warm-up: the pools touched once
    long hits = 0, allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        arena.Reset();
        arena.Damaged();
        state.ResumeTiming();
        alloc_count::count = 0;
        alloc_count::counting = true;
        hitAll();
        alloc_count::counting = false;
        allocations += alloc_count::count;
        hits += count;
    }
    state.counters["allocsPerHit"] = hits ? static_cast<double>(allocations) / static_cast<double>(hits) : 0.0;
    state.counters["allocations"] = static_cast<double>(allocations);
    Runtime::Get().Reset();
}
BENCHMARK(BM_DamageToContentBoundEnemies)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
