/*
 * Shows the unlock panel, sets the character's flag in the loaded save, and waits for the confirm
 * button. Confirming swaps the panel for the victory screen within the same state.
 */
#include "core/run/CharacterUnlockedState.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "meta/SaveSystem.h"

namespace kelvane {

ENGINE_TYPE(CharacterUnlockedState, EndScreenState) {}

void CharacterUnlockedState::Enter() {
    if (engine::GameObject* p = panel()) p->SetActive(true);
    if (engine::Button* b = confirmButton()) _confirm = b->onClick.Subscribe(this, &CharacterUnlockedState::OnConfirm);
    if (SaveSystem::data) UnlockData::SetUnlocked(SaveSystem::data->characterUnlocks, characterIndex());
}

void CharacterUnlockedState::OnConfirm() {
    if (engine::GameObject* p = panel()) p->SetActive(false);
    ShowVictory();
}

void CharacterUnlockedState::Exit() {
    if (engine::GameObject* p = panel()) p->SetActive(false);
    // Both button sets are released, since the state may end before or after confirming.
    _confirm.Reset();
    StopListeningToButtons();
}

}  // namespace kelvane
