#pragma once
// The pause menu, over a game the combat state has already paused: resume, options,
// the synergy list, or give up. Only the resume button resumes.
#include "core/GameState.h"
#include "engine/core/Subscription.h"

namespace kelvane {

class PauseState : public GameState {
public:
    void Enter() override;
    void Exit() override;
    void OnDestroy() override;

    void OnResume();
    void OnOptions();
    void OnSynergies();
    void OnGiveUp();

private:
    void StopListening();
    engine::Subscriptions _listeners;
};

}  // namespace kelvane
