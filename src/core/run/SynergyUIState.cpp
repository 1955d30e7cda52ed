/*
 * Shows the synergies panel for as long as the state is active and changes to PauseState when the
 * back button is pressed.
 */
#include "core/run/SynergyUIState.h"

#include "core/run/PauseState.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "ui/PanelAccess.h"

namespace kelvane {

ENGINE_TYPE(SynergyUIState, GameState) {}

void SynergyUIState::Enter() {
    UI::ShowPanel(synergiesUIPanel().get());
    // Cleared before subscribing, so entering again does not leave two handlers on the button.
    StopListening();
    _back = synergiesUIBackButton();
    if (_back) _listeners += _back->onClick.Subscribe(this, &SynergyUIState::OnBack);
}

void SynergyUIState::Exit() {
    UI::HidePanel(synergiesUIPanel().get());
    StopListening();
}

void SynergyUIState::OnDestroy() { StopListening(); }

void SynergyUIState::StopListening() {
    _listeners.Clear();
    _back.Reset();
}

void SynergyUIState::OnBack() { ChangeState<PauseState>(); }

}  // namespace kelvane
