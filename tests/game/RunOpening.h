#pragma once
// A scene with a run controller opens on its paused reveal; scene tests that are about
// the fight step through it first, and leave no pause behind for the next test.
#include <gtest/gtest.h>

#include <string>

#include "combat/pools/TagLayerUtil.h"
#include "core/run/CombatState.h"
#include "core/run/GameController.h"
#include "core/PauseController.h"
#include "enemies/MapData.h"
#include "enemies/MapInitializer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace kelvane::testing {

/// Steps frames of dt until the scene's run controller is in the fight.
inline void RunTheOpening(float dt = 1.0f / 60) {
    GameController* run = engine::FindObjectOfType<GameController>();
    ASSERT_NE(run, nullptr);
    for (int i = 0; i < 600 && !dynamic_cast<CombatState*>(run->CurrentState()); ++i)
        engine::Runtime::Get().StepFrames(1, dt);
    ASSERT_NE(dynamic_cast<CombatState*>(run->CurrentState()), nullptr);
    ASSERT_FALSE(PauseController::isPaused());
}

/// The pause counter outlives scenes; a test torn down mid-pause hands it back.
inline void ClearThePause() {
    while (PauseController::_isPaused.GetFlipAmount() > 0) PauseController::_isPaused.UnFlip();
    while (PauseController::_isPaused.GetFlipAmount() < 0) PauseController::_isPaused.Flip();
    engine::Time::timeScale = 1.0f;
}

/// A test that loads a map scene from the shipped content, with no map chosen on a
/// title screen, and leaves neither the map in use nor a pause behind.
class MapSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Get().Reset();
        ASSERT_TRUE(engine::ProjectSettings::Load(std::string(KELVANE_CONTENT_DIR) + "/settings/project.json"));
        engine::AssetDatabase::SetContentRoot(KELVANE_CONTENT_DIR);
        TagLayerUtil::Init();
        SelectedMap::MapData = nullptr;
    }
    void TearDown() override {
        MapInitializer::mapInUse = nullptr;
        engine::Runtime::Get().Reset();
        ClearThePause();
        engine::AssetDatabase::Clear();
    }
};

}  // namespace kelvane::testing
