/*
 * Gives the shared unlock state its panel, confirm button and character index, and adds no flow or
 * state of its own.
 */
#pragma once
// Victory on the pumpkin patch grants Raven.
#include "core/run/CharacterUnlockedState.h"

namespace kelvane {

class RavenUnlockedState : public CharacterUnlockedState {
public:
    static constexpr int CharacterIndex = 9;

protected:
    engine::GameObject* panel() const override { return ravenUnlockedPanel().get(); }
    engine::Button* confirmButton() const override { return ravenUnlockedConfirmButton().get(); }
    int characterIndex() const override { return CharacterIndex; }
};

}  // namespace kelvane
