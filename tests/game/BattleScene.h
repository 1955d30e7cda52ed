#pragma once
// Scene tests on the battle as shipped: the real scene on a window of the size asked
// for, its opening played, with the input devices a player's keys, pad and pointer
// come through.
#include <gtest/gtest.h>

#include "core/run/GameController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/MenuHands.h"
#include "game/RunOpening.h"

namespace kelvane::testing {

class BattleSceneTest : public MapSceneTest, public MenuHands {
protected:
    void SetUp() override {
        MapSceneTest::SetUp();
        engine::Tween::cancelAll();
        engine::InputSystem::Get().Reset();
        engine::InputSystem::Get().Install();
        engine::Paths::SetContentDir(KELVANE_CONTENT_DIR);  // the texts
    }
    void TearDown() override {
        engine::InputSystem::Get().Reset();
        engine::Tween::cancelAll();
        engine::Camera::SetScreenSize(1280, 720);
        MapSceneTest::TearDown();
    }
    /// Loads the battle on a w × h window and plays its opening.
    void OpenBattle(int w = 1280, int h = 720) {
        engine::Camera::SetScreenSize(w, h);
        ASSERT_TRUE(engine::AssetDatabase::LoadSceneInto(*engine::Runtime::Get().activeScene(), "scenes/Battle.json"));
        RunTheOpening(kDt);
        controller = engine::FindObjectOfType<GameController>();
        ASSERT_NE(controller, nullptr);
    }
};

}  // namespace kelvane::testing
