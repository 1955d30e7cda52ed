#include "core/run/CharacterUnlockedState.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "meta/SaveSystem.h"

namespace kelvane {

ENGINE_TYPE(CharacterUnlockedState, EndScreenState) {}

void CharacterUnlockedState::Enter() {
    if (engine::GameObject* p = panel()) p->SetActive(true);
    _listened = confirmButton();
    if (engine::Button* b = _listened.get()) b->onClick.AddListener(this, &CharacterUnlockedState::OnConfirm);
    if (SaveSystem::data) UnlockData::SetUnlocked(SaveSystem::data->characterUnlocks, characterIndex());
}

void CharacterUnlockedState::OnConfirm() {
    if (engine::GameObject* p = panel()) p->SetActive(false);
    ShowVictory();
}

void CharacterUnlockedState::Exit() {
    if (engine::GameObject* p = panel()) p->SetActive(false);
    if (engine::Button* b = _listened.get()) b->onClick.RemoveListener(this, &CharacterUnlockedState::OnConfirm);
    _listened.Reset();
    StopListeningToButtons();
}

}  // namespace kelvane
