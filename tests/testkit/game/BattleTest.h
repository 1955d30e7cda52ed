#pragma once
// Fixtures over the shipped scenes with a run controller. Such a scene opens on its
// paused reveal; ReachTheFight steps through it to the fight.
#include <gtest/gtest.h>

#include <string>

#include "core/run/CombatState.h"
#include "core/run/GameController.h"
#include "core/PauseController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "testkit/game/GameTest.h"

namespace kelvane::testkit {

/// Steps frames of dt until the scene's run controller is in the fight.
inline void ReachTheFight(float dt = engine::testkit::kFrame) {
    GameController* run = engine::FindObjectOfType<GameController>();
    ASSERT_NE(run, nullptr);
    engine::testkit::RunFramesUntil([run] { return dynamic_cast<CombatState*>(run->CurrentState()) != nullptr; }, 600,
                                    dt);
    ASSERT_NE(dynamic_cast<CombatState*>(run->CurrentState()), nullptr);
    ASSERT_FALSE(PauseController::isPaused());
}

/// A test that loads a map scene itself ("scenes/Battle.json", the arena, or one of
/// its own), with no map chosen on a title screen.
class BattleTest : public GameTest {
public:
    using GameTest::GameTest;

protected:
    static void LoadScene(const std::string& path) { ASSERT_TRUE(LoadSceneFile(path)) << path; }
};

/// The shipped battle scene, loaded into the running scene and stepped to the fight in
/// frames of kFightFrame.
class FightTest : public BattleTest {
public:
    using BattleTest::BattleTest;
    static constexpr float kFightFrame = 0.02f;

protected:
    void SetUp() override {
        BattleTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(engine::AssetDatabase::LoadSceneInto(*engine::Runtime::Get().activeScene(), "scenes/Battle.json"));
        ReachTheFight(kFightFrame);
    }
    static void Step(int frames) { engine::Runtime::Get().StepFrames(frames, kFightFrame); }
};

/// The shipped test arena, loaded before the test begins (its opening not yet run).
class ArenaTest : public BattleTest {
public:
    ArenaTest() : BattleTest(Options{.seed = {}, .devices = {"Keyboard", "Mouse"}, .settings = true}) {}
    using BattleTest::BattleTest;

protected:
    void SetUp() override {
        BattleTest::SetUp();
        if (HasFatalFailure()) return;
        LoadScene("scenes/TestArena.json");
    }
};

}  // namespace kelvane::testkit
