// A taken powerup's icon in the shipped battle's HUD tells what it does while the
// pointer is over it, and only then.
#include <gtest/gtest.h>

#include "core/run/PowerupMenuState.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/PowerupIcon.h"
#include "frontend/ToolTipText.h"
#include "game/BattleScene.h"
#include "player/PlayerXP.h"
#include "powerups/Powerup.h"

namespace kelvane {
namespace {

class PowerupTooltipTest : public testing::BattleSceneTest {};

TEST_F(PowerupTooltipTest, PointingAtATakenPowerupShowsWhatItDoes) {
    engine::InputSystem::Get().AddDevice("Keyboard");
    engine::InputSystem::Get().AddDevice("Mouse");
    OpenBattle();
    Player::PlayerXP* xp = controller->playerXP.get();
    xp->GainXP(Player::PlayerXP::XPNeededFor(xp->level + 1) + 1);
    ASSERT_TRUE(InState<PowerupMenuState>());
    Frames(60);
    PowerupSystem::Powerup* taken = controller->GetState<PowerupMenuState>()->powerupChoices.at(0);
    Tap("<Keyboard>/enter");  // takes the focused first card
    ExpectFightResumed();

    // The HUD binds the working copy the player holds, one icon per take.
    PowerupIcon* icon = nullptr;
    int icons = 0;
    for (PowerupIcon* i : engine::FindObjectsOfType<PowerupIcon>())
        if (i->data()) ++icons, icon = i;
    ASSERT_EQ(icons, 1) << "the HUD lists the taken powerup";
    auto* tooltip = engine::FindObjectOfType<Tooltip>();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_FALSE(tooltip->shown());

    auto& script = engine::InputSystem::Get().script();
    script.MovePointer(icon->GetComponent<engine::RectTransform>()->worldRect().center());
    Frames(2);
    EXPECT_TRUE(tooltip->shown());
    EXPECT_EQ(tooltip->text->text, taken->description());
    EXPECT_FALSE(taken->description().empty());

    script.MovePointer({640, 200});
    Frames(2);
    EXPECT_FALSE(tooltip->shown());
}

}  // namespace
}  // namespace kelvane
