#pragma once
// The perk scene's player with the shared pool and the four elemental systems, each with
// a small visual template, and enemies that can be frozen and struck.
#include <string>
#include <vector>

#include "combat/elements/BurnSystem.h"
#include "combat/elements/CurseSystem.h"
#include "combat/elements/FreezeSystem.h"
#include "combat/elements/ThunderGenerator.h"
#include "combat/pools/ObjectPooler.h"
#include "core/NotificationCenter.h"
#include "core/NotificationExtensions.h"
#include "engine/core/Time.h"
#include "enemies/ai/AIComponent.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/perks/PerkScene.h"

namespace kelvane::Elements::testing {

using PerkSystem::testing::CountingAction;

/// Records every damage a Health takes, with the time it came.
struct DamageLog {
    std::vector<int> amounts;
    std::vector<double> times;
};

class ElementScene : public PerkSystem::testing::PerkScene {
public:
    void SetUp() override {
        PerkScene::SetUp();
        engine::GameObject* services = engine::GameObject::Create("Services");
        pool = services->AddComponent<ObjectPooler>();
        burnFX = Template("BurnFX");
        freezeFX = Template("FreezeFX");
        freezeFXLarge = Template("FreezeFXLarge");
        curseFX = Template("CurseFX");
        bolt = Template("ThunderBolt");
        impact = Template("ThunderImpact");
        engine::GameObject* elements = engine::GameObject::Create("Elements");
        burn = elements->AddComponent<BurnSystem>();
        burn->burnFXPrefab = burnFX;
        burn->burnFXOPTag = "BurnFX";
        freeze = elements->AddComponent<FreezeSystem>();
        freeze->freezeFXPrefab = freezeFX;
        freeze->freezeFXLargePrefab = freezeFXLarge;
        curse = elements->AddComponent<CurseSystem>();
        curse->curseFXPrefab = curseFX;
        thunder = elements->AddComponent<ThunderGenerator>();
        thunder->thunderPrefab = bolt;
        thunder->thunderImpactPrefab = impact;
        Frame();
    }

    /// An inactive object the pool clones; each carries a sprite so it is a real visual.
    engine::GameObject* Template(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::SpriteRenderer>();
        go->SetActive(false);
        return go;
    }

    /// An enemy that moves, animates, collides and has a sprite of its own.
    engine::GameObject* Foe(const std::string& name, int maxHP, engine::Vector2 at = {3, 0}, const char* tag = "Enemy") {
        engine::GameObject* go = MakeEnemy(name, maxHP, at);
        go->tag = tag;
        go->AddComponent<engine::CircleCollider2D>()->radius = 0.1f;
        go->AddComponent<AIComponent>();
        go->AddComponent<engine::Animator>();
        go->AddComponent<engine::SpriteRenderer>();
        return go;
    }

    /// Logs each damage the enemy's Health takes from now on.
    void Log(engine::GameObject* enemy, DamageLog& log) {
        enemy->GetComponent<Health>()->onHurt.AddListener(engine::Event<int>::Handler(&log, [&log](int amount) {
            log.amounts.push_back(amount);
            log.times.push_back(engine::Time::time);
        }));
    }

    /// Counts the posts of a notification and remembers their arguments.
    struct Posts {
        std::vector<engine::Object*> args;
        void Receive(engine::Object*, NotificationArg arg) { args.push_back(arg.AsObject()); }
    };
    void Listen(Posts& posts, const std::string& name) {
        AddObserver(&posts, &Posts::Receive, name);
        listened.emplace_back(&posts, name);
    }
    void TearDown() override {
        for (auto& [posts, name] : listened) RemoveObserver(posts, &Posts::Receive, name);
        PerkScene::TearDown();
    }

    /// Steps seconds of game time at 60 frames a second.
    void Seconds(float s) { Frame(static_cast<int>(s * 60.0f + 0.5f)); }

    int Live(const std::string& tag) { return pool->CountActive(tag); }

    ObjectPooler* pool = nullptr;
    BurnSystem* burn = nullptr;
    FreezeSystem* freeze = nullptr;
    CurseSystem* curse = nullptr;
    ThunderGenerator* thunder = nullptr;
    engine::GameObject *burnFX = nullptr, *freezeFX = nullptr, *freezeFXLarge = nullptr, *curseFX = nullptr;
    engine::GameObject *bolt = nullptr, *impact = nullptr;
    std::vector<std::pair<Posts*, std::string>> listened;
};

}  // namespace kelvane::Elements::testing
