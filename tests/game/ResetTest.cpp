// Runtime::Reset puts every global of the engine and the game back where a fresh
// process starts: driven by the registry itself, so a global registered later is
// covered without a new test, plus the ones whose leaks have bitten before.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/NotificationCenter.h"
#include "core/PauseController.h"
#include "enemies/MapData.h"
#include "enemies/MapInitializer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "frontend/localization/LocalizationSystem.h"
#include "frontend/options/OptionsSetter.h"
#include "player/PlayerController.h"
#include "powerups/PowerupGenerator.h"
#include "testkit/game/GameTest.h"

namespace kelvane {
namespace {

class ResetTest : public testkit::GameTest {
public:
    ResetTest() : GameTest(Options{.seed = {}, .devices = {}, .settings = false}) {}
};

TEST_F(ResetTest, EveryRegisteredGlobalGoesBackToItsStart) {
    const auto entries = engine::ResetRegistry::Entries();
    std::vector<std::string> names;
    for (const auto* e : entries) names.push_back(e->name);
    // The registry is filled by the libraries' own registrars, engine and game alike.
    for (const char* name : {"Time::timeScale", "SelectedMap::MapData", "MapInitializer::mapInUse",
                             "PauseController::_isPaused", "PlayerController::Instance", "InputSystem",
                             "Random::Shared", "NotificationCenter observers", "OptionsSetter::AutoReloadEnabled"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " is not registered";

    for (const auto* e : entries) {
        ASSERT_TRUE(e->isReset()) << e->name << " was not at its start after the fixture's reset";
        e->dirty();
        EXPECT_FALSE(e->isReset()) << e->name << ": dirtying it left it at its start";
    }
    engine::Runtime::Get().Reset();
    for (const auto* e : entries) EXPECT_TRUE(e->isReset()) << e->name << " survived Runtime::Reset";
}

TEST_F(ResetTest, TheGlobalsTestsUsedToResetByHandComeBack) {
    MapData map;
    SelectedMap::MapData = &map;
    MapInitializer::mapInUse = &map;
    engine::Time::timeScale = 0;
    PauseController::_isPaused.Flip();
    PauseController::_isPaused.Flip();
    OptionsSetter::AutoReloadEnabled = true;
    PowerupSystem::PowerupGenerator::CanReroll = true;
    LocalizationSystem::language = Language::French;
    engine::InputSystem::Get().AddDevice("Gamepad");
    engine::GameObject* player = engine::GameObject::Create("Player");
    player->SetActive(false);  // the controller's start-up needs a whole player
    Player::PlayerController::Instance = player->AddComponent<Player::PlayerController>();
    engine::Random::InitState(99);
    const float seeded = engine::Random::value();
    int heard = 0;
    NotificationCenter::instance().AddObserver(
        NotificationCenter::Handler(&heard, [&heard](engine::Object*, NotificationArg) { ++heard; }), "ResetTest.Ping");

    engine::Runtime::Get().Reset();

    EXPECT_EQ(SelectedMap::MapData, nullptr);
    EXPECT_EQ(MapInitializer::mapInUse, nullptr);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(PauseController::_isPaused.GetFlipAmount(), 0);
    EXPECT_FALSE(PauseController::isPaused());
    EXPECT_FALSE(OptionsSetter::AutoReloadEnabled);
    EXPECT_FALSE(PowerupSystem::PowerupGenerator::CanReroll);
    EXPECT_EQ(LocalizationSystem::language, Language::English);
    EXPECT_TRUE(engine::InputSystem::Get().devices().empty());
    EXPECT_FALSE(Player::PlayerController::Instance);
    NotificationCenter::instance().PostNotification("ResetTest.Ping");
    EXPECT_EQ(heard, 0);
    // The shared generator draws as in a fresh process, not from the seed set before.
    const float fresh = engine::Rng().Value();
    EXPECT_EQ(engine::Random::value(), fresh);
    EXPECT_NE(fresh, seeded);
}

}  // namespace
}  // namespace kelvane
