#pragma once
// Base of the states that end a run on the end screen: it shows the score and sends
// the retry and quit buttons to the leaving states.
#include "core/run/GameState.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"

namespace kelvane {

class EndScreenState : public GameState {
public:
    void OnRetry();
    void OnQuit();
    /// A state torn down with its scene still lets go of the buttons.
    void OnDestroy() override;

protected:
    /// Fills the end screen with the run's score and shows its died or survived panel.
    void ShowEndScreen(bool survived);
    /// A won run: the HUD makes way for the survived end screen and its buttons.
    void ShowVictory();
    void ListenToButtons();
    void StopListeningToButtons();

private:
    engine::Subscriptions _buttons;
};

}  // namespace kelvane
