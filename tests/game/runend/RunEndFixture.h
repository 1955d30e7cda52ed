/*
 * Builds a complete run in memory before each test and removes its files afterwards. SetUp goes
 * from the outside in: a private data directory and a recording scene loader, then the services,
 * player and enemies, then the end screen, and last the controller, which is activated once its
 * references are filled. Tests move time with Step and read the outcome through the stored
 * pointers, the panels and the recorded scene load. SetUp and TearDown may also be called in pairs
 * inside one test to give each case a fresh run.
 */
#pragma once
// A run scene built by hand around the shipped end-screen template: the run controller
// with its timer, score, player, camera rig and HUD, a few enemies, and a scene loader
// that records where the run goes next.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "combat/Health.h"
#include "core/run/CombatState.h"
#include "core/run/GameController.h"
#include "core/GameTimer.h"
#include "core/PauseController.h"
#include "enemies/ai/AIController.h"
#include "enemies/MapData.h"
#include "enemies/MapInitializer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Paths.h"
#include "engine/reflect/Instantiate.h"
#include "engine/ui/Button.h"
#include "frontend/EndScreenUIC.h"
#include "frontend/localization/LocalizationSystem.h"
#include "meta/PointsTracker.h"
#include "meta/SaveSystem.h"
#include "meta/ScoreCalculator.h"
#include "player/PlayerHealth.h"
#include "player/PlayerXP.h"
#include "core/run/CameraRig.h"
#include "testkit/game/BattleTest.h"

namespace kelvane::testing {

// The raw pointers refer to objects in the runtime's scene and do not own them. A test that
// destroys one should clear its pointer, and SetUp replaces them all when it runs again.
class RunEndFixture : public testkit::BattleTest {
protected:
    // One frame is a twentieth of a second. Step adds 0.5 before truncating, so 0.35 seconds
    // becomes 7 frames even if the float division lands just below 7.
    static constexpr float kDt = 0.05f;

    void SetUp() override {
        BattleTest::SetUp();
        // A fatal assertion leaves just the function it is in, so a failed base setup has to be
        // detected here before building on it.
        if (HasFatalFailure()) return;
        // The process id and the test name keep test processes that run at the same time out of
        // each other's save files.
        dataDir = std::filesystem::temp_directory_path() /
                  ("kelvane-runend-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Anything left under this name is removed first, because tests check whether a save file
        // exists.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::Paths::SetDataDirOverride(dataDir.string());
        // These values outlive a single SetUp when a test loops over cases. Without clearing, the
        // enemy list would keep pointers from the previous run and an old scene name could pass
        // for a new load.
        enemies.clear();
        loadedScene.clear();
        pointsWhenLoaded = -1;
        engine::SceneManager::SetBuildList({{"Battle", "battle"}, {"TitleScreen", "title"}, {"Untitled", "arena"}});
        // The loader builds nothing and reports success. It notes the points at the moment of
        // loading, which lets a test prove that they were added before the scene change and not
        // after it.
        engine::Runtime::Get().SetSceneLoader([this](engine::Scene& scene, const std::string&) {
            loadedScene = scene.name();
            pointsWhenLoaded = PointsTracker::pts();
            return true;
        });

        engine::GameObject* services = engine::GameObject::Create("Services");
        pause = services->AddComponent<PauseController>();
        timer = services->AddComponent<GameTimer>();
        timer->timeLimit = 600;
        ai = services->AddComponent<AIController>();
        score = services->AddComponent<ScoreCalculator>();

        engine::GameObject* playerObject = engine::GameObject::Create("Player");
        playerObject->tag = "Player";
        xp = playerObject->AddComponent<Player::PlayerXP>();
        health = playerObject->AddComponent<Player::PlayerHealth>();
        engine::GameObject* rigObject = engine::GameObject::Create("Camera Rig");
        rigObject->transform()->SetParent(playerObject->transform(), false);
        rig = rigObject->AddComponent<CameraRig>();
        score->gameTimer = timer;
        score->playerXP = xp;

        for (int i = 0; i < 3; ++i) enemies.push_back(MakeHealthy("Enemy " + std::to_string(i), "Enemy"));
        // Same health as the enemies but another tag, so tests can check that it is neither
        // counted as a kill nor cleared at victory.
        bystander = MakeHealthy("Training post", "Passive");

        hud = engine::GameObject::Create("HUD");
        hud->SetActive(false);
        engine::GameObject* screenTemplate = engine::AssetDatabase::LoadTemplate("templates/ui/EndScreen.json");
        ASSERT_NE(screenTemplate, nullptr);
        endScreen = engine::Instantiate(screenTemplate)->GetComponent<EndScreenUIC>();
        ASSERT_NE(endScreen, nullptr);

        engine::GameObject* run = engine::GameObject::Create("Run");
        // The controller's object stays inactive while its fields are filled, so that it does not
        // begin running with empty references.
        run->SetActive(false);
        controller = run->AddComponent<GameController>();
        controller->pauseController = pause;
        controller->player = playerObject;
        controller->playerHealth = health;
        controller->playerXP = xp;
        controller->playerCameraRig = rig;
        controller->hud = hud;
        run->SetActive(true);
        health->SetBaseMaxHP(3);
        // A zero-length frame lets the components start up without moving the run's clock. The
        // checks that follow depend on it.
        engine::Runtime::Get().StepFrames(1, 0.0f);
        // The shipped end screen hands itself and its buttons to the controller.
        ASSERT_EQ(controller->endScreenUIC.get(), endScreen);
        ASSERT_TRUE(controller->retryRunButton);
        ASSERT_TRUE(controller->quitToTitleButton);
    }

    void TearDown() override {
        // The base teardown runs first, and the data directory is deleted once it has finished.
        BattleTest::TearDown();
        std::filesystem::remove_all(dataDir);
    }

    Health* MakeHealthy(const std::string& name, const std::string& tag) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->tag = tag;
        auto* h = go->AddComponent<Health>();
        h->SetMaxHP(10);
        // The current HP is set explicitly to the maximum, so 10 damage is enough to kill and a
        // cleared enemy is recognisable by 0.
        h->HP = 10;
        return h;
    }

    /// Steps whole frames of kDt for about this many seconds (scaled or not: the
    /// frame's real time is always kDt).
    void Step(float seconds) { engine::Runtime::Get().StepFrames(static_cast<int>(seconds / kDt + 0.5f), kDt); }

    // A missing panel counts as hidden, so expecting false does not prove that the panel exists.
    static bool Shown(const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeSelf(); }
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text : "<none>"; }

    std::filesystem::path dataDir;
    // Empty until the loader has been called, just as pointsWhenLoaded stays at -1.
    std::string loadedScene;
    int32_t pointsWhenLoaded = -1;
    PauseController* pause = nullptr;
    GameTimer* timer = nullptr;
    AIController* ai = nullptr;
    ScoreCalculator* score = nullptr;
    Player::PlayerXP* xp = nullptr;
    Player::PlayerHealth* health = nullptr;
    CameraRig* rig = nullptr;
    std::vector<Health*> enemies;
    Health* bystander = nullptr;
    engine::GameObject* hud = nullptr;
    EndScreenUIC* endScreen = nullptr;
    GameController* controller = nullptr;
};

}  // namespace kelvane::testing
