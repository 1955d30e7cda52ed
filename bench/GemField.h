#pragma once
// Shared by the gem and horde benchmarks: the project's settings and content, a player
// walking a wide circle with its pick-up range, and a pool of experience gems kept on
// the ground (every gem collected is dropped again elsewhere).
#include <cmath>
#include <string>

#include "combat/pools/ObjectPooler.h"
#include "combat/pools/TagLayerUtil.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "player/PlayerXP.h"
#include "testkit/game/GameWorld.h"

namespace benchfield {

/// A clean runtime on the real project settings and content.
inline void LoadProject() {
    engine::Runtime::Get().Reset();
    kelvane::testkit::LoadGameSettings();
}

struct GemField {
    static constexpr float kField = 40.0f;  // gems lie within this distance of the origin

    kelvane::ObjectPooler* pool = nullptr;
    engine::GameObject* player = nullptr;
    engine::Rigidbody2D* body = nullptr;
    kelvane::Player::PlayerXP* xp = nullptr;
    engine::Rng rng;
    float angle = 0.0f;

    explicit GemField(uint64_t seed) : rng(seed) {}

    /// The player with its pick-up range, and gems copies of the real gem in pool.
    void Build(kelvane::ObjectPooler* gemPool, int gems) {
        pool = gemPool;
        player = engine::GameObject::Create("Player");
        player->tag = "Player";
        player->layer = kelvane::TagLayerUtil::Player;
        body = player->AddComponent<engine::Rigidbody2D>();
        body->gravityScale = 0;
        player->AddComponent<engine::CircleCollider2D>()->radius = 0.35f;
        xp = player->AddComponent<kelvane::Player::PlayerXP>();
        engine::GameObject* range = engine::GameObject::Create("PickupRange");
        range->tag = "Pickupper";
        range->layer = kelvane::TagLayerUtil::PlayerPickupper;
        range->transform()->SetParent(player->transform());
        auto* c = range->AddComponent<engine::CircleCollider2D>();
        c->radius = 2.5f;
        c->isTrigger = true;
        pool->AddObject("Gem", engine::AssetDatabase::LoadTemplate("templates/pickups/Gem.json"), gems, false);
    }

    void Drop(engine::GameObject* gem) {
        const float r = kField * std::sqrt(rng.Range(0.0f, 1.0f)), a = rng.Range(0.0f, 360.0f);
        gem->transform()->SetParent(nullptr);
        gem->transform()->SetPosition(engine::Vector2{r, 0.0f}.Rotated(a));
        gem->SetActive(true);
    }

    /// Moves the player on along its circle and puts every collected gem back down.
    void Walk() {
        angle += 0.6f;
        body->MovePosition(engine::Vector2{20.0f, 0.0f}.Rotated(angle));
        for (auto& g : pool->GetAllPooledObjects("Gem"))
            if (!g->activeSelf()) Drop(g.get());
    }
};

}  // namespace benchfield
