#pragma once
// The completed halo: its powerup, shown with one button to take it.
#include "core/run/GameState.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"

namespace kelvane {

class RaduvHaloState : public GameState {
public:
    PowerupSystem::Powerup* _currPowerup = nullptr;

    void Enter() override;
    void Exit() override;
    void OnDestroy() override;

    void OnTake();

private:
    engine::Routine Leaving();
    void StopListening();
    engine::Subscriptions _listeners;
    engine::Ref<engine::Button> _take;
};

}  // namespace kelvane
