/*
 * Sets up a scene camera before each test and gives test bodies short calls to step frames, pause,
 * wire up input and place enemies. The camera made in setup later turns world points into screen
 * points, so a test can aim at an enemy's position. Input components made here share one action
 * asset, which the fixture owns and loads on first use.
 */
#pragma once
// The game fixture with the game's actions, a camera over the origin and
// helpers that place enemies the aiming cursor can see.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/PauseController.h"
#include "enemies/ai/AIComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlayerInput.h"
#include "engine/render/Camera.h"
#include "testkit/game/GameTest.h"

namespace kelvane::Player::test {

class PlayerTest : public kelvane::testkit::GameTest {
public:
    PlayerTest() : GameTest(Options{.seed = {}, .devices = {}, .settings = false}) {}

protected:
    void SetUp() override {
        GameTest::SetUp();
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
    }
    // The asset is released after the base teardown, because input components were handed a raw
    // pointer to it.
    void TearDown() override {
        GameTest::TearDown();
        actions.reset();
    }

    // Changes both the pause flag and the time scale, so code that reads either one sees the
    // pause; UnPause reverses both.
    static void Pause() {
        PauseController::_isPaused.Flip();
        engine::Time::timeScale = 0;
    }
    static void UnPause() {
        PauseController::_isPaused.UnFlip();
        engine::Time::timeScale = 1;
    }

    void Frame(int n = 1, float dt = 0.1f) { engine::Runtime::Get().StepFrames(n, dt); }

    engine::InputActionAsset* LoadActions() {
        // Later calls return the same asset, so the pointer stays valid until TearDown resets it.
        if (actions) return actions.get();
        std::vector<engine::ReadIssue> issues;
        actions = engine::InputActionAsset::LoadFile(std::string(KELVANE_CONTENT_DIR) + "/input/actions.json",
                                                     "input/actions.json", &issues);
        EXPECT_TRUE(issues.empty());
        return actions.get();
    }

    /// A player input on the game's actions, with a keyboard, a mouse and a pad plugged in.
    engine::PlayerInput* MakePlayerInput(engine::GameObject* on = nullptr) {
        engine::InputSystem::Get().AddDevice("Keyboard");
        engine::InputSystem::Get().AddDevice("Mouse");
        engine::InputSystem::Get().AddDevice("Gamepad");
        engine::GameObject* go = on ? on : engine::GameObject::Create("Input");
        const bool wasActive = go->activeSelf();
        // Adding the component while the object is inactive lets its actions be assigned before it
        // is activated. An object passed in inactive stays inactive.
        go->SetActive(false);
        auto* input = go->AddComponent<engine::PlayerInput>();
        input->actions = LoadActions();
        go->SetActive(wasActive);
        return input;
    }

    /// An enemy the AI controller knows of once a frame has run.
    engine::GameObject* MakeEnemy(engine::Vector2 at, const std::string& tag = "Enemy") {
        auto* go = engine::GameObject::Create("Enemy");
        go->tag = tag;
        go->transform()->SetPosition({at.x, at.y, 0});
        go->AddComponent<AIComponent>();
        return go;
    }

    engine::Vector2 ToScreen(engine::Vector2 world) const {
        // Enemies sit at z = 0, ten units in front of the camera at z = -10, so the point is
        // projected from that plane and its depth dropped.
        engine::Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }

    engine::Camera* camera = nullptr;
    std::unique_ptr<engine::InputActionAsset> actions;
};

}  // namespace kelvane::Player::test
