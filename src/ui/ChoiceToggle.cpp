/*
 * Lets a toggle that is already on report a click again, and raises a submit event once the toggle
 * is on.
 */
#include "ui/ChoiceToggle.h"

#include "engine/reflect/Reflect.h"

namespace kelvane::UI {

ENGINE_TYPE(ChoiceToggle, engine::Toggle) {}

bool ChoiceToggle::ReportRepeatedChoice() {
    engine::ToggleGroup* g = group.get();
    if (!isOn || !g || g->allowSwitchOff || !isActiveAndEnabled() || !IsInteractable()) return false;
    onValueChanged.Invoke(true);
    return true;
}

void ChoiceToggle::OnPointerClick(engine::PointerEventData& e) {
    if (!ReportRepeatedChoice()) Toggle::OnPointerClick(e);
}

void ChoiceToggle::OnSubmit(engine::BaseEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (!isOn) Toggle::OnSubmit(e);
    // Reads isOn afresh, because the base submit above may have just switched it on.
    if (isOn) onSubmit.Invoke();
}

}  // namespace kelvane::UI
