#pragma once
// The battle scene with a gun chosen in the loadout, as the title screen would leave it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "frontend/localization/LocalizationSystem.h"
#include "meta/Loadout.h"
#include "player/GunData.h"
#include "player/PlayerController.h"
#include "testkit/game/BattleTest.h"

namespace kelvane::testing {

/// The gun files a player can pick, and the evolved guns an evolution loads.
inline std::vector<std::string> AuthoredGuns(bool withEvolved) {
    std::vector<std::string> out;
    const std::filesystem::path root(KELVANE_CONTENT_DIR);
    for (const char* dir : {"data/guns", "data/guns/evolved"}) {
        if (!withEvolved && std::string(dir) != "data/guns") continue;
        for (const auto& e : std::filesystem::directory_iterator(root / dir))
            if (e.path().extension() == ".json") out.push_back(std::string(dir) + "/" + e.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

inline std::string GunCaseName(const ::testing::TestParamInfo<std::string>& info) {
    std::string s = std::filesystem::path(info.param).stem().string();
    if (info.param.find("evolved") != std::string::npos) s = "Evolved" + s;
    return s;
}

class GunSceneTest : public kelvane::testkit::BattleTest {
public:
    GunSceneTest() : BattleTest(Options{.seed = 3, .devices = {"Keyboard", "Mouse"}, .settings = true}) {}

    void TearDown() override {
        BattleTest::TearDown();
        if (ShotsDir()) engine::Graphics::Shutdown();
    }
    /// Where pictures for a person to look at go (KELVANE_GUN_SHOTS), or null: none are taken.
    static const char* ShotsDir() { return std::getenv("KELVANE_GUN_SHOTS"); }
    /// Draws the frame offscreen and writes it as name.png, when pictures were asked for.
    static void Picture(const std::string& name) {
        if (!ShotsDir()) return;
        engine::RenderSystem::Get().RenderFrame(false);
        EXPECT_TRUE(engine::Graphics::SaveScreenshot(std::string(ShotsDir()) + "/" + name + ".png"));
    }

    /// A fresh battle with the gun at path chosen; the fight reached.
    void OpenWith(const std::string& path) {
        Restart();
        if (ShotsDir()) {
            ASSERT_TRUE(engine::Graphics::CreateOffscreen(1280, 720));
        }
        engine::Camera::SetScreenSize(1280, 720);
        LocalizationSystem::Init();
        gunData = engine::AssetDatabase::Load<Player::GunData>(path);
        ASSERT_NE(gunData, nullptr) << path;
        Loadout::GunSelection = gunData;
        LoadScene("scenes/Battle.json");
        kelvane::testkit::ReachTheFight(kDt);
        player = Player::PlayerController::Instance.get();
        ASSERT_NE(player, nullptr);
    }
    static constexpr float kDt = 1.0f / 60;
    static void Frames(int n) { engine::Runtime::Get().StepFrames(n, kDt); }
    static void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    static engine::InputScript& Hands() { return engine::InputSystem::Get().script(); }

    Player::GunData* gunData = nullptr;
    Player::PlayerController* player = nullptr;
};

}  // namespace kelvane::testing
