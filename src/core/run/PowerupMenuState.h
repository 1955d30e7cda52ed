#pragma once
// The level-up: the banner and the light swell, the cards are drawn and shown, one
// reroll when the run allows it, and the pick is equipped as the menu closes.
#include <vector>

#include "core/run/GameState.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"

namespace kelvane {
namespace UI {
class PowerupMenu;
}

class PowerupMenuState : public GameState {
public:
    /// The cards currently offered.
    std::vector<PowerupSystem::Powerup*> powerupChoices;

    void Enter() override;
    void Exit() override;
    void OnDestroy() override;

    void OnConfirm(engine::Object* sender, PowerupSystem::Powerup* powerup);
    void OnReroll();

private:
    engine::Routine Opening();
    engine::Routine Closing();
    void DrawCards();
    void StopListening();
    engine::Subscriptions _listeners;
    void ShowReroll(bool shown);
    engine::Ref<UI::PowerupMenu> _menu;
    engine::Ref<engine::Button> _reroll;
};

}  // namespace kelvane
