#pragma once
// A chest: one powerup of the character's own pool is revealed; take it or leave it.
#include "core/run/GameState.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"

namespace kelvane {
namespace UI {
class ChestUIController;
}

class ChestState : public GameState {
public:
    /// The chest's content.
    PowerupSystem::Powerup* _currPowerup = nullptr;

    void Enter() override;
    void Exit() override;
    void OnDestroy() override;

    void OnTake(engine::Object* sender);
    void OnLeave(engine::Object* sender);

private:
    engine::Routine Leaving();
    void StopListening();
    engine::Subscriptions _listeners;
    engine::Ref<UI::ChestUIController> _chest;
};

}  // namespace kelvane
