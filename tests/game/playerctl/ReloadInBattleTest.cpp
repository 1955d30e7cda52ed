// The reload key in the battle scene, pressed by the player while a shot's cooldown still
// holds the player in shooting after fire was let go.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/input/InputSystem.h"
#include "frontend/options/OptionsSetter.h"
#include "game/passives/CharacterBattle.h"
#include "meta/Loadout.h"
#include "player/Ammo.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/IdleState.h"
#include "player/ReloadState.h"
#include "player/ShootingState.h"

namespace kelvane::Player::testing {
namespace {

using ReloadInBattleTest = CharacterBattle;

template <class S>
bool In(PlayerController* p) {
    return dynamic_cast<S*>(p->CurrentState()) != nullptr;
}

// The revolver's long cooldown leaves time to press reload before the wind-down ends.
TEST_F(ReloadInBattleTest, AReloadPressedWhileTheShotCoolsDownReloadsOnceItEnds) {
    struct Case {
        bool pressReload;
        bool reloads;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.pressReload ? "reload pressed" : "no press");
        if (!c.pressReload) Restart();
        Loadout::GunSelection = engine::AssetDatabase::Load<GunData>("data/guns/Revolver.json");
        ASSERT_NE(Loadout::GunSelection, nullptr);
        StartAs("Warden");
        if (HasFatalFailure()) return;
        ASSERT_EQ(player->gun->gunData, Loadout::GunSelection);
        // With auto-reload every release reloads anyway; the scene's options set it.
        OptionsSetter::AutoReloadEnabled = false;
        Ammo* ammo = player->ammo.get();
        const int full = ammo->amount;
        auto& keys = engine::InputSystem::Get().script();

        keys.Press("<Mouse>/leftButton");
        ASSERT_TRUE(WaitFor([&] { return ammo->amount < full; }, 2)) << "the revolver never fired";
        keys.Release("<Mouse>/leftButton");
        Frames(2);
        ASSERT_TRUE(In<ShootingState>(player)) << "the cooldown holds the player in shooting";
        if (c.pressReload) Tap("<Keyboard>/r");
        EXPECT_TRUE(In<ShootingState>(player)) << "the press does not cut the cooldown short";

        ASSERT_TRUE(WaitFor([&] { return !In<ShootingState>(player); }, 1));
        EXPECT_EQ(In<ReloadState>(player), c.reloads);
        EXPECT_EQ(In<IdleState>(player), !c.reloads);
        WaitFor([&] { return ammo->amount == full; }, 2);
        EXPECT_EQ(ammo->amount == full, c.reloads);
        EXPECT_TRUE(In<IdleState>(player));
    }
}

}  // namespace
}  // namespace kelvane::Player::testing
