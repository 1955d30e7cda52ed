/*
 * Assembles a player tree by hand on top of the GameTest fixture, links its components through raw
 * pointers, and steps one frame so that a test body starts from a rig that has already run. A test
 * then builds effects, powerups and enemies with the helpers and moves time on with Frame. The
 * fixture owns the gun data and the powerups, while the game objects are created through the
 * engine and are held here only as raw pointers. A counting action belongs to its effect and
 * reports back to the test through a borrowed pointer.
 */
#pragma once
// A player with stats, a gun data built in code, a magazine, hearts and perks, and helpers
// that build effects, powerups and enemies in code. Shared by the perk and powerup tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/Health.h"
#include "combat/pools/TagLayerUtil.h"
#include "core/NotificationExtensions.h"
#include "core/PauseController.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "perks/PerkEffect.h"
#include "player/Ammo.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/PlayerController.h"
#include "player/PlayerHealth.h"
#include "powerups/PlayerPerks.h"
#include "powerups/Powerup.h"
#include "stats/StatsHolder.h"
#include "testkit/game/GameTest.h"

namespace kelvane::PerkSystem::testing {

/// Counts activations and remembers the targets it was given.
class CountingAction : public Action {
public:
    // The target is recorded before the hook runs, so a hook that reads count() sees 1 during the
    // first activation, not 0.
    void Activate(engine::GameObject* target) override {
        targets.push_back(target);
        if (onActivate) onActivate(target);
    }
    void Init() override { ++inits; }
    // One entry per activation in call order, so a target hit twice appears twice. The pointers
    // are not owned.
    std::vector<engine::GameObject*> targets;
    int inits = 0;
    std::function<void(engine::GameObject*)> onActivate;
    int count() const { return static_cast<int>(targets.size()); }
};

class PerkScene : public kelvane::testkit::GameTest {
public:
    PerkScene() : GameTest(Options{.seed = 5, .devices = {}, .settings = true}) {}

    void SetUp() override {
        GameTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the code below would build on a half-made scene.
        if (HasFatalFailure()) return;

        gunData = std::make_unique<Player::GunData>();
        gunData->damage = 10;
        gunData->maxAmmo = 6;
        gunData->numOfProjectiles = 1;
        gunData->shotCooldown = 0.25f;
        gunData->reloadDuration = 1.0f;

        playerObject = engine::GameObject::Create("Player");
        playerObject->tag = "Player";
        stats = playerObject->AddComponent<StatsHolder>();
        gun = playerObject->AddComponent<Player::Gun>();
        // The gun borrows the data. The fixture's unique_ptr has to keep it alive for as long as
        // the gun may read it.
        gun->gunData = gunData.get();
        ammo = playerObject->AddComponent<Player::Ammo>();
        ammo->gun = gun;
        player = playerObject->AddComponent<Player::PlayerController>();
        engine::GameObject* hearts = engine::GameObject::Create("Hearts");
        hearts->transform()->SetParent(playerObject->transform(), false);
        health = hearts->AddComponent<Player::PlayerHealth>();
        health->player = player;
        health->SetBaseMaxHP(6);
        engine::GameObject* perksObject = engine::GameObject::Create("Perks");
        perksObject->transform()->SetParent(playerObject->transform(), false);
        perks = perksObject->AddComponent<PowerupSystem::PlayerPerks>();
        perks->player = player;
        player->stats = stats;
        player->gun = gun;
        player->ammo = ammo;
        // This takes the child object that carries the hearts, not the PlayerHealth component; the
        // fields around it take components.
        player->playerHealth = hearts;
        player->playerPerks = perks;
        // The step comes after the last link is set, because components stepped earlier would run
        // with null references.
        Frame();
    }
    // With the default step, Frame(30) advances half a second.
    void Frame(int n = 1, float dt = 1.0f / 60.0f) { engine::Runtime::Get().StepFrames(n, dt); }

    /// An effect of trigger T whose action counts; the returned action belongs to the effect.
    template <class T>
    static PerkEffect Effect(std::unique_ptr<T> trigger, CountingAction** action = nullptr) {
        PerkEffect e;
        auto counting = std::make_unique<CountingAction>();
        // The raw pointer has to be taken before the move below empties the unique_ptr. It stays
        // valid only while the effect's action lives.
        if (action) *action = counting.get();
        e.trigger = std::move(trigger);
        e.action = std::move(counting);
        return e;
    }

    /// A powerup asset made in code (it lives as long as the test).
    PowerupSystem::Powerup* MakePowerup(const std::string& name) {
        // Each powerup sits behind its own unique_ptr, so when the vector grows only the owners
        // move and pointers returned earlier stay valid.
        powerups.push_back(std::make_unique<PowerupSystem::Powerup>());
        powerups.back()->name = name;
        powerups.back()->path = "test/" + name + ".json";
        return powerups.back().get();
    }

    engine::GameObject* MakeEnemy(const std::string& name, int maxHP, engine::Vector2 at = {3, 0}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->tag = "Enemy";
        go->layer = TagLayerUtil::Enemy;
        go->transform()->SetPosition({at.x, at.y, 0});
        Health* h = go->AddComponent<Health>();
        h->SetMaxHP(maxHP);
        return go;
    }

    std::unique_ptr<Player::GunData> gunData;
    engine::GameObject* playerObject = nullptr;
    StatsHolder* stats = nullptr;
    Player::Gun* gun = nullptr;
    Player::Ammo* ammo = nullptr;
    Player::PlayerController* player = nullptr;
    Player::PlayerHealth* health = nullptr;
    PowerupSystem::PlayerPerks* perks = nullptr;
    std::vector<std::unique_ptr<PowerupSystem::Powerup>> powerups;
};

}  // namespace kelvane::PerkSystem::testing
