#pragma once
// The list of synergies opened from the pause menu; its back button returns there.
#include "core/run/GameState.h"
#include "engine/core/Subscription.h"

namespace kelvane {

class SynergyUIState : public GameState {
public:
    void Enter() override;
    void Exit() override;
    void OnDestroy() override;

    void OnBack();

private:
    void StopListening();
    engine::Subscriptions _listeners;
    engine::Ref<engine::Button> _back;
};

}  // namespace kelvane
