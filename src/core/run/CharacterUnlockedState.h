#pragma once
// A victory that grants a character: its panel is shown and the character's save flag
// set in memory (the run-end save writes it). Confirming closes the panel onto the
// survived end screen.
#include "core/run/EndScreenState.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"

namespace kelvane {

class CharacterUnlockedState : public EndScreenState {
public:
    void Enter() override;
    void Exit() override;
    void OnConfirm();

protected:
    virtual engine::GameObject* panel() const = 0;
    virtual engine::Button* confirmButton() const = 0;
    /// The character's slot in the save's character flags.
    virtual int characterIndex() const = 0;

private:
    engine::Subscription _confirm;
};

}  // namespace kelvane
