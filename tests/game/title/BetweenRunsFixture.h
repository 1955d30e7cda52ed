#pragma once
// The shipped scenes with the real scene loader, a save folder of the test's own and
// the keyboard and mouse a player uses: a run can be started, left and started again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "core/run/CombatState.h"
#include "core/run/GameController.h"
#include "enemies/MapData.h"
#include "enemies/MapInitializer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "frontend/localization/LocalizationSystem.h"
#include "meta/Loadout.h"
#include "meta/PointsTracker.h"
#include "meta/SaveSystem.h"
#include "testkit/game/BattleTest.h"

namespace kelvane::testing {

class BetweenRunsFixture : public testkit::GameTest {
public:
    BetweenRunsFixture() : GameTest(Options{.seed = {}, .devices = {"Keyboard", "Mouse"}, .settings = true}) {}

protected:
    static constexpr float kDt = 1.0f / 60;

    void SetUp() override {
        GameTest::SetUp();
        if (HasFatalFailure()) return;
        dataDir = std::filesystem::temp_directory_path() /
                  ("kelvane-between-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        StartTheProgram();
    }

    /// What a start of the program sets up around the test's own save folder.
    void StartTheProgram() {
        engine::Camera::SetScreenSize(1280, 720);
        LocalizationSystem::language = Language::English;
        engine::Paths::SetDataDirOverride(dataDir.string());
        engine::Runtime::Get().SetSceneLoader(
            [](engine::Scene& scene, const std::string& path) { return engine::AssetDatabase::LoadSceneInto(scene, path); });
    }

    /// The program closed and started again on the same save folder: every global back
    /// to where a fresh process has it, the files kept.
    void RestartTheProgram() {
        Restart();
        StartTheProgram();
    }

    void TearDown() override {
        GameTest::TearDown();
        std::filesystem::remove_all(dataDir);
    }

    /// Loads a scene of the build list by name, now.
    static bool Open(const std::string& name) {
        for (size_t i = 0; i < engine::SceneManager::buildList().size(); ++i) {
            const auto& entry = engine::SceneManager::buildList()[i];
            if (entry.name == name) return engine::Runtime::Get().LoadSceneNow(entry.name, entry.path, static_cast<int>(i));
        }
        return false;
    }
    static std::string ActiveScene() {
        const engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s ? s->name() : "";
    }

    void Frames(int n) { engine::Runtime::Get().StepFrames(n, kDt); }
    bool WaitFor(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    /// A press and release of a key or button, as a player's finger would make it.
    void Tap(const std::string& path) {
        engine::InputSystem::Get().script().Tap(path);
        Frames(3);
    }

    std::string SaveFileText() const {
        std::ifstream in(dataDir / "gamedata.json");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    /// The balance as the file holds it, read by a fresh record.
    int32_t PointsInFile() const {
        auto record = SaveData::FromJson(SaveFileText(), nullptr);
        return record ? record->points : -1;
    }

    std::filesystem::path dataDir;
};

}  // namespace kelvane::testing
