/*
 * Shows the options menu and turns its click and cancel events into a return to the pause menu. It
 * neither takes nor releases a pause, so the hold from before the pause menu carries on.
 */
#include "core/run/OptionsState.h"

#include "core/run/PauseState.h"
#include "engine/reflect/Reflect.h"
#include "frontend/options/OptionsSetter.h"
#include "ui/extensions/Menu.h"

namespace kelvane {

ENGINE_TYPE(OptionsState, GameState) {}

void OptionsState::Enter() {
    // Clears earlier subscriptions first, so entering again cannot make one click count twice.
    StopListening();
    engine::GameObject* go = optionsMenu().get();
    _menu = go ? go->GetComponent<UIExtensions::Menu>() : nullptr;
    if (!_menu) return;
    if (OptionsSetter* options = go->GetComponent<OptionsSetter>()) options->Refresh();
    _menu->Show();
    _listeners += _menu->onClick.Subscribe(this, &OptionsState::OnClick);
    _listeners += _menu->onCancel.Subscribe(this, &OptionsState::OnCancel);
}

void OptionsState::Exit() {
    // Hiding must come first, because StopListening resets the menu reference.
    if (_menu) _menu->Hide();
    StopListening();
}

void OptionsState::OnDestroy() { StopListening(); }

void OptionsState::StopListening() {
    _listeners.Clear();
    _menu.Reset();
}

// The first entry goes back; the others are the options menu's own business.
void OptionsState::OnClick(int index) {
    if (index == 0) ChangeState<PauseState>();
}

void OptionsState::OnCancel() { ChangeState<PauseState>(); }

}  // namespace kelvane
