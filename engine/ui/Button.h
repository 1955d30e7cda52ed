#pragma once
// A selectable that raises onClick on a pointer click or a submit.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Event<> onClick;

    /// Clicks the button from code, as a player would (nothing when not interactable).
    void Press();

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
};

}  // namespace engine
