#include "core/run/PauseState.h"

#include "core/run/CombatState.h"
#include "core/run/OptionsState.h"
#include "core/run/SynergyUIState.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/PlayerInput.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "player/PlayerHealth.h"
#include "ui/PanelAccess.h"

namespace kelvane {

ENGINE_TYPE(PauseState, GameState) {}

void PauseState::Enter() {
    SetLowPass(true);
    UI::ShowPanel(pauseMenu().get());
    UI::ShowPanel(powerupListUI().get());
    StopListening();
    if (engine::Button* b = pauseResumeButton().get()) _listeners += b->onClick.Subscribe(this, &PauseState::OnResume);
    if (engine::Button* b = optionsButton().get()) _listeners += b->onClick.Subscribe(this, &PauseState::OnOptions);
    if (engine::Button* b = synergiesButton().get()) _listeners += b->onClick.Subscribe(this, &PauseState::OnSynergies);
    if (engine::Button* b = giveupButton().get()) _listeners += b->onClick.Subscribe(this, &PauseState::OnGiveUp);
    engine::PlayerInput* input = playerInput().get();
    if (engine::InputAction* pause = input && input->actions ? input->actions->FindAction("Pause") : nullptr)
        _listeners += pause->started.Subscribe(this, &PauseState::OnPauseStarted);
}

void PauseState::Exit() {
    UI::HidePanel(pauseMenu().get());
    StopListening();
}

void PauseState::OnDestroy() { StopListening(); }

void PauseState::StopListening() {
    _listeners.Clear();
}

void PauseState::OnResume() {
    ChangeState<CombatState>();
    UnPauseGame();
    UI::HidePanel(powerupListUI().get());
    SetLowPass(false);
}

// The key that paused the game takes it back, as players expect of a pause key.
void PauseState::OnPauseStarted(engine::InputAction::CallbackContext&) {
    if (owner && owner->CurrentState() == this) OnResume();
}

void PauseState::OnOptions() { ChangeState<OptionsState>(); }
void PauseState::OnSynergies() { ChangeState<SynergyUIState>(); }

void PauseState::OnGiveUp() {
    ChangeState<CombatState>();
    // The death event takes the fight straight on to the dead state, which pauses and
    // muffles on its own; this menu's hold and filter go after that.
    if (Player::PlayerHealth* health = playerHealth().get()) health->AutoKill();
    UnPauseGame();
    UI::HidePanel(powerupListUI().get());
    SetLowPass(false);
}

}  // namespace kelvane
