#pragma once
// The battle scene as one chosen character, in the fight, with nothing spawning.
#include <gtest/gtest.h>

#include <string>

#include "core/PauseController.h"
#include "core/run/GameController.h"
#include "enemies/BossSpawner.h"
#include "enemies/HordeSpawner.h"
#include "enemies/Spawner.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "game/MenuHands.h"
#include "meta/CharacterData.h"
#include "meta/Loadout.h"
#include "player/PlayerController.h"
#include "player/PlayerHealth.h"
#include "testkit/game/BattleTest.h"

namespace kelvane::Player::testing {

using engine::GameObject;
constexpr float kDt = 1.0f / 60;

class CharacterBattle : public testkit::BattleTest, public kelvane::testing::MenuHands {
public:
    CharacterBattle() : BattleTest(Options{.seed = 7, .devices = {"Keyboard", "Mouse"}, .settings = true}) {}

protected:
    /// The battle as the named character, in the fight, with nothing spawning: the
    /// night's enemies would otherwise hurt the player and blur what is measured.
    void StartAs(const std::string& name) {
        engine::Camera::SetScreenSize(1280, 720);
        Loadout::CharacterSelection = engine::AssetDatabase::Load<CharacterData>("data/characters/" + name + ".json");
        ASSERT_NE(Loadout::CharacterSelection, nullptr) << name;
        LoadScene("scenes/Battle.json");
        testkit::ReachTheFight();
        if (HasFatalFailure()) return;
        for (auto* s : engine::FindObjectsOfType<HordeSpawner>(true)) s->SetEnabled(false);
        for (auto* s : engine::FindObjectsOfType<BossSpawner>(true)) s->SetEnabled(false);
        for (auto* s : engine::FindObjectsOfType<Spawner>(true)) s->SetEnabled(false);
        for (GameObject* e : GameObject::FindGameObjectsWithTag("Enemy")) e->SetActive(false);
        player = PlayerController::Instance.get();
        ASSERT_NE(player, nullptr);
        health = player->playerHealth->GetComponent<PlayerHealth>();
        controller = engine::FindObjectOfType<GameController>();
    }
    static void Skill() { engine::InputSystem::Get().script().Tap("<Keyboard>/space"); }
    /// Steps one frame and returns the game time it moved.
    static float Step() {
        engine::Runtime::Get().StepFrames(1, kDt);
        return engine::Time::deltaTime;
    }

    PlayerController* player = nullptr;
    PlayerHealth* health = nullptr;
};

}  // namespace kelvane::Player::testing
