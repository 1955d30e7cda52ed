#pragma once
// The pause menu, over a game the combat state has already paused: resume, options,
// the synergy list, or give up. The resume button resumes, and so do the pause key
// that opened the menu and Cancel (the panel's way back is the resume button).
#include "core/run/GameState.h"
#include "engine/core/Subscription.h"
#include "engine/input/InputAction.h"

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
    void OnPauseStarted(engine::InputAction::CallbackContext& context);

private:
    void StopListening();
    engine::Subscriptions _listeners;
};

}  // namespace kelvane
