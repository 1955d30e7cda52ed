/*
 * Gives each input test a freshly reset runtime with the input system installed, and resets the
 * runtime again afterwards. A test loads the game's actions through the fixture, attaches a
 * PhaseLog to the action it watches, drives the input script and steps frames. The log then holds
 * the phases and their values in the order in which they were raised. The loaded asset belongs to
 * the fixture and is freed after the runtime reset in TearDown.
 */
#pragma once
// Shared set-up: a clean runtime and input system, and the game's actions file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"

namespace engine::test {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Get().Reset();
        InputSystem::Get().Install();
    }
    void TearDown() override {
        Runtime::Get().Reset();
        asset.reset();
    }

    InputScript& script() { return InputSystem::Get().script(); }
    void Frame(int n = 1) { Runtime::Get().StepFrames(n); }

    InputActionAsset& LoadGameActions() {
        std::vector<ReadIssue> issues;
        asset = InputActionAsset::LoadFile(std::string(KELVANE_CONTENT_DIR) + "/input/actions.json", "input/actions.json", &issues);
        // The message is built just when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(issues.empty()) << issues.front().ToString();
        return *asset;
    }

    /// Records every phase an action goes through as "started", "performed", "canceled".
    struct PhaseLog {
        std::vector<std::string> phases;
        std::vector<Vector2> values;
        void Attach(InputAction& a) {
            // The listeners capture this, so the log must neither move nor die while the action
            // can still raise them.
            a.started.AddListener(Delegate<InputAction::CallbackContext&>(this, [this](InputAction::CallbackContext& c) { Add("started", c); }));
            a.performed.AddListener(Delegate<InputAction::CallbackContext&>(this + 1, [this](InputAction::CallbackContext& c) { Add("performed", c); }));
            a.canceled.AddListener(Delegate<InputAction::CallbackContext&>(this + 2, [this](InputAction::CallbackContext& c) { Add("canceled", c); }));
        }
        void Add(const char* p, InputAction::CallbackContext& c) {
            phases.push_back(p);
            values.push_back(c.ReadValue<Vector2>());
        }
    };

    std::unique_ptr<InputActionAsset> asset;
};

}  // namespace engine::test
