// 3,000 experience gems lying around a player who walks through them: each frame (one
// physics step with the pickup-range contacts, the flights, the tweens) gems in range
// fly in and go back to the pool, and every gem collected is dropped again elsewhere,
// so the field always holds 3,000.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "combat/ObjectPooler.h"
#include "combat/TagLayerUtil.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "player/PlayerXP.h"

using namespace engine;
using namespace kelvane;

namespace {

constexpr float kStep = 0.02f;
constexpr float kField = 40.0f;  // gems lie within this distance of the origin

struct Field {
    ObjectPooler* pool = nullptr;
    GameObject* player = nullptr;
    Rigidbody2D* body = nullptr;
    Player::PlayerXP* xp = nullptr;
    Rng rng{5};
    float angle = 0.0f;

    void Drop(GameObject* gem) {
        const float r = kField * std::sqrt(rng.Range(0.0f, 1.0f)), a = rng.Range(0.0f, 360.0f);
        gem->transform()->SetParent(nullptr);
        gem->transform()->SetPosition(Vector2{r, 0.0f}.Rotated(a));
        gem->SetActive(true);
    }
    // Walks the player on a wide circle and keeps every pooled gem on the ground.
    void Frame() {
        angle += 0.6f;
        body->MovePosition(Vector2{20.0f, 0.0f}.Rotated(angle));
        for (auto& g : pool->GetAllPooledObjects("Gem"))
            if (!g->activeSelf()) Drop(g.get());
        Runtime::Get().Frame(kStep);
    }
};

Field MakeField(int gems) {
    Runtime::Get().Reset();
    ProjectSettings::Load(std::string(KELVANE_CONTENT_DIR) + "/settings/project.json");
    AssetDatabase::SetContentRoot(KELVANE_CONTENT_DIR);
    TagLayerUtil::Init();
    Field f;
    f.pool = GameObject::Create("Pool")->AddComponent<ObjectPooler>();
    f.player = GameObject::Create("Player");
    f.player->tag = "Player";
    f.player->layer = TagLayerUtil::Player;
    f.body = f.player->AddComponent<Rigidbody2D>();
    f.body->gravityScale = 0;
    f.player->AddComponent<CircleCollider2D>()->radius = 0.35f;
    f.xp = f.player->AddComponent<Player::PlayerXP>();
    GameObject* range = GameObject::Create("PickupRange");
    range->tag = "Pickupper";
    range->layer = TagLayerUtil::PlayerPickupper;
    range->transform()->SetParent(f.player->transform());
    auto* c = range->AddComponent<CircleCollider2D>();
    c->radius = 2.5f;
    c->isTrigger = true;
    f.pool->AddObject("Gem", AssetDatabase::LoadTemplate("templates/pickups/Gem.json"), gems, false);
    for (int i = 0; i < 60; ++i) f.Frame();  // warm up: flights under way, pool rotating
    return f;
}

void BM_GemsOnTheGround(benchmark::State& state) {
    Field f = MakeField(static_cast<int>(state.range(0)));
    const float before = f.xp->xp;
    const int levelBefore = f.xp->level;
    for (auto _ : state) f.Frame();
    if (f.xp->level == levelBefore && f.xp->xp == before) state.SkipWithError("no gem was collected");
    state.counters["gems"] = static_cast<double>(f.pool->GetAllPooledObjects("Gem").size());
    Runtime::Get().Reset();
    AssetDatabase::Clear();
}
BENCHMARK(BM_GemsOnTheGround)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
