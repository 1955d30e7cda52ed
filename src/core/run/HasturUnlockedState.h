/*
 * Supplies the panel, confirm button and character index through overrides of its base class.
 */
#pragma once
// Victory on the temple map grants Hastur.
#include "core/run/CharacterUnlockedState.h"

namespace kelvane {

class HasturUnlockedState : public CharacterUnlockedState {
public:
    // KillEnemiesState also reads this to skip the unlock once the character is owned.
    static constexpr int CharacterIndex = 8;

protected:
    engine::GameObject* panel() const override { return hasturUnlockedPanel().get(); }
    engine::Button* confirmButton() const override { return hasturUnlockedConfirmButton().get(); }
    int characterIndex() const override { return CharacterIndex; }
};

}  // namespace kelvane
