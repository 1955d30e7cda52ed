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
    _resume = pauseResumeButton();
    _options = optionsButton();
    _synergies = synergiesButton();
    _giveup = giveupButton();
    if (_resume) _resume->onClick.AddListener(this, &PauseState::OnResume);
    if (_options) _options->onClick.AddListener(this, &PauseState::OnOptions);
    if (_synergies) _synergies->onClick.AddListener(this, &PauseState::OnSynergies);
    if (_giveup) _giveup->onClick.AddListener(this, &PauseState::OnGiveUp);
    engine::PlayerInput* input = playerInput().get();
    _pauseAction = input && input->actions ? input->actions->FindAction("Pause") : nullptr;
    if (_pauseAction) _pauseAction->started.AddListener(this, &PauseState::OnPauseStarted);
}

void PauseState::Exit() {
    UI::HidePanel(pauseMenu().get());
    StopListening();
}

void PauseState::OnDestroy() { StopListening(); }

void PauseState::StopListening() {
    if (_resume) _resume->onClick.RemoveListener(this, &PauseState::OnResume);
    if (_options) _options->onClick.RemoveListener(this, &PauseState::OnOptions);
    if (_synergies) _synergies->onClick.RemoveListener(this, &PauseState::OnSynergies);
    if (_giveup) _giveup->onClick.RemoveListener(this, &PauseState::OnGiveUp);
    if (_pauseAction) _pauseAction->started.RemoveListener(this, &PauseState::OnPauseStarted);
    _pauseAction = nullptr;
    _resume.Reset();
    _options.Reset();
    _synergies.Reset();
    _giveup.Reset();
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
