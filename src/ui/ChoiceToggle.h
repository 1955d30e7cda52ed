#pragma once
// A toggle of a choice menu (the level-up cards). Clicking the card that is already
// chosen reports it again as switched on, which is how a pad confirms its choice; any
// other toggle in a strict group would stay silent. Submitting a card (Enter, pad A)
// chooses it and raises onSubmit, which takes it.
#include "engine/core/Event.h"
#include "engine/ui/Toggle.h"

namespace kelvane::UI {

class ChoiceToggle : public engine::Toggle {
public:
    /// Submit landed on this toggle once it was on.
    engine::Event<> onSubmit;

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnSubmit(engine::BaseEventData& e) override;

private:
    /// True when the choice was repeated and reported.
    bool ReportRepeatedChoice();
};

}  // namespace kelvane::UI
