// The battle as shipped, played with a finger only: the touch controls appear at the
// first touch, the gun fires and reloads on its own, the stick moves the survivor, and
// the pause menu and a level-up are played by tapping.
#include <gtest/gtest.h>

#include <string>

#include "core/run/PauseState.h"
#include "core/run/PowerupMenuState.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "frontend/bindings/TouchControls.h"
#include "game/BattleScene.h"
#include "player/Ammo.h"
#include "player/PlayerController.h"
#include "player/PlayerXP.h"
#include "player/ReloadState.h"
#include "player/ShootingState.h"
#include "powerups/PlayerPerks.h"
#include "ui/ToggleGroupMenu.h"
#include "ui/PowerupDescription.h"

namespace kelvane {
namespace {

using engine::GameObject;

class TouchPlayTest : public testing::BattleSceneTest {
protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        engine::InputSystem::Get().AddDevice("Touchscreen");
        OpenBattle();
    }
    void TapAt(engine::Vector2 p) {
        auto& s = engine::InputSystem::Get().script();
        s.TouchDown(0, p);
        Frames(2);
        s.TouchUp(0);
        Frames(3);
    }
    void TapOn(GameObject* target) {
        ASSERT_NE(target, nullptr);
        TapAt(target->GetComponent<engine::RectTransform>()->worldRect().center());
    }
    static GameObject* Under(GameObject* root, const std::string& name) {
        if (!root) return nullptr;
        if (root->name == name) return root;
        for (engine::Transform* child : root->transform()->children())
            if (GameObject* found = Under(child->gameObject(), name)) return found;
        return nullptr;
    }
    template <class S>
    bool PlayerIn() const {
        auto* pc = Player::PlayerController::Instance.get();
        return pc && dynamic_cast<S*>(pc->CurrentState()) != nullptr;
    }
};

TEST_F(TouchPlayTest, AFingerPlaysTheFightThePauseMenuAndALevelUp) {
    auto* touch = engine::FindObjectOfType<TouchControls>();
    ASSERT_NE(touch, nullptr);
    EXPECT_FALSE(touch->panel->activeSelf()) << "no touch controls before a finger touches the screen";
    TapAt({640, 500});
    EXPECT_TRUE(touch->panel->activeSelf());

    // The gun fires on its own, and reloads on its own when the magazine runs dry.
    EXPECT_TRUE(WaitFor([&] { return PlayerIn<Player::ShootingState>(); }, 1)) << "auto-fire";
    EXPECT_TRUE(WaitFor([&] { return PlayerIn<Player::ReloadState>(); }, 10)) << "auto-reload when dry";
    EXPECT_TRUE(WaitFor([&] { return PlayerIn<Player::ShootingState>(); }, 5)) << "firing again after the reload";

    // A drag on the left half pushes the stick: the survivor walks right.
    auto* player = Player::PlayerController::Instance->transform();
    const float x0 = player->position().x;
    auto& s = engine::InputSystem::Get().script();
    s.TouchDown(1, {200, 200});
    Frames(2);
    s.TouchMove(1, {280, 200});
    Frames(40);
    s.TouchUp(1);
    Frames(2);
    EXPECT_GT(player->position().x, x0 + 1.0f);

    // Pause by the button, resume by the menu's own.
    TapOn(Under(touch->gameObject(), "Pause Button"));
    ASSERT_TRUE(InState<PauseState>());
    Frames(20);
    TapOn(controller->pauseResumeButton->gameObject());
    ExpectFightResumed();

    // A level-up: a tap chooses a card, a tap on Confirm takes it.
    Player::PlayerXP* xp = controller->playerXP.get();
    xp->GainXP(Player::PlayerXP::XPNeededFor(xp->level + 1) + 1);
    ASSERT_TRUE(InState<PowerupMenuState>());
    Frames(60);
    auto offered = controller->GetState<PowerupMenuState>()->powerupChoices;
    ASSERT_GE(offered.size(), 2u);
    auto* cards = controller->powerupMenu->GetComponent<UI::PowerupMenu>();
    TapOn(cards->toggles[1]->gameObject());
    EXPECT_TRUE(cards->toggles[1]->isOn);
    TapOn(Under(controller->powerupMenuPanel.get(), "Confirm"));
    auto* perks = controller->player->GetComponentInChildren<PowerupSystem::PlayerPerks>();
    EXPECT_TRUE(perks->Has(offered[1]));
    ExpectFightResumed();
}

}  // namespace
}  // namespace kelvane
