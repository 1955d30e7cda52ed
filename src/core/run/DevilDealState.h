#pragma once
// A devil deal: three cards of the devil's pool; take one at once, or walk away.
#include <vector>

#include "core/run/GameState.h"
#include "engine/core/Subscription.h"

namespace kelvane {
namespace UI {
class PowerupMenu;
}

class DevilDealState : public GameState {
public:
    std::vector<PowerupSystem::Powerup*> powerupChoices;

    void Enter() override;
    void Exit() override;
    void OnDestroy() override;

    void OnConfirm(engine::Object* sender, PowerupSystem::Powerup* powerup);
    void OnLeave();

private:
    void StopListening();
    engine::Subscriptions _listeners;
    engine::Ref<UI::PowerupMenu> _menu;
    engine::Ref<engine::Button> _leave;
};

}  // namespace kelvane
