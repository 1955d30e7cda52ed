/*
 * Registers both components' fields and lets a selection switch on a toggle that is set and
 * interactable.
 */
#include "ui/PointerDetector.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Toggle.h"

namespace kelvane::UI {

ENGINE_TYPE(PointerDetector, engine::Behaviour) {
    t.Field("onEnter", &PointerDetector::onEnter)
        .Field("onExit", &PointerDetector::onExit)
        .Field("onSelect", &PointerDetector::onSelect)
        .Field("onDeselect", &PointerDetector::onDeselect);
}
ENGINE_TYPE(ToggleOnSelect, engine::Behaviour) { t.Field("toggle", &ToggleOnSelect::toggle); }

void ToggleOnSelect::OnSelect(engine::BaseEventData&) {
    // This sets the toggle on instead of flipping it, so selecting the object twice leaves it on.
    if (toggle && toggle->IsInteractable()) toggle->SetIsOn(true);
}

}  // namespace kelvane::UI
