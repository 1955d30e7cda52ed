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
#include "game/RunOpening.h"
#include "meta/Loadout.h"
#include "meta/PointsTracker.h"
#include "meta/SaveSystem.h"

namespace kelvane::testing {

class BetweenRunsFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60;

    void SetUp() override {
        engine::Runtime::Get().Reset();
        engine::Tween::cancelAll();
        ClearThePause();
        engine::Application::ClearQuitRequest();
        engine::InputSystem::Get().Reset();
        engine::InputSystem::Get().Install();
        engine::InputSystem::Get().AddDevice("Keyboard");
        engine::InputSystem::Get().AddDevice("Mouse");
        engine::Camera::SetScreenSize(1280, 720);
        ASSERT_TRUE(engine::ProjectSettings::Load(std::string(KELVANE_CONTENT_DIR) + "/settings/project.json"));
        engine::AssetDatabase::SetContentRoot(KELVANE_CONTENT_DIR);
        engine::Paths::SetContentDir(KELVANE_CONTENT_DIR);
        LocalizationSystem::language = Language::English;
        LocalizationSystem::isInit = false;
        dataDir = std::filesystem::temp_directory_path() /
                  ("kelvane-between-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::Paths::SetDataDirOverride(dataDir.string());
        ForgetTheProcess();
        engine::Runtime::Get().SetSceneLoader(
            [](engine::Scene& scene, const std::string& path) { return engine::AssetDatabase::LoadSceneInto(scene, path); });
    }

    void TearDown() override {
        engine::Runtime::Get().Reset();
        engine::Runtime::Get().SetSceneLoader({});
        engine::InputSystem::Get().Reset();
        engine::Tween::cancelAll();
        ClearThePause();
        engine::Application::ClearQuitRequest();
        engine::AssetDatabase::Clear();
        engine::Paths::SetDataDirOverride("");
        engine::Paths::SetContentDir("");
        LocalizationSystem::isInit = false;
        ForgetTheProcess();
        std::filesystem::remove_all(dataDir);
    }

    /// What a fresh process starts with: no record, no balance, no choices.
    static void ForgetTheProcess() {
        SaveSystem::data.reset();
        PointsTracker::SetPts(0);
        Loadout::Clear();
        SelectedMap::MapData = nullptr;
        MapInitializer::mapInUse = nullptr;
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
