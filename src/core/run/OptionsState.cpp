#include "core/run/OptionsState.h"

#include "core/run/PauseState.h"
#include "engine/reflect/Reflect.h"
#include "ui/extensions/Menu.h"

namespace kelvane {

ENGINE_TYPE(OptionsState, GameState) {}

void OptionsState::Enter() {
    StopListening();
    engine::GameObject* go = optionsMenu().get();
    _menu = go ? go->GetComponent<UIExtensions::Menu>() : nullptr;
    if (!_menu) return;
    _menu->Show();
    _menu->onClick.AddListener(this, &OptionsState::OnClick);
    _menu->onCancel.AddListener(this, &OptionsState::OnCancel);
}

void OptionsState::Exit() {
    if (_menu) _menu->Hide();
    StopListening();
}

void OptionsState::OnDestroy() { StopListening(); }

void OptionsState::StopListening() {
    if (_menu) {
        _menu->onClick.RemoveListener(this, &OptionsState::OnClick);
        _menu->onCancel.RemoveListener(this, &OptionsState::OnCancel);
    }
    _menu.Reset();
}

// The other entries are the options menu's own business.
void OptionsState::OnClick(int index) {
    if (index == 0) ChangeState<PauseState>();
}

void OptionsState::OnCancel() { ChangeState<PauseState>(); }

}  // namespace kelvane
