/*
 * Makes pointer entry select the button, and reports selection, once the base button has handled
 * it, and cancel to listeners.
 */
#include "ui/MenuEntry.h"

#include "engine/reflect/Reflect.h"

namespace kelvane::UI {

ENGINE_TYPE(MenuEntry, engine::Button) {
    t.Field("onSelect", &MenuEntry::onSelect).Field("onCancel", &MenuEntry::onCancel);
}

void MenuEntry::OnPointerEnter(engine::PointerEventData& e) {
    Button::OnPointerEnter(e);
    // A locked entry can be hovered without taking the selection.
    if (IsInteractable()) Select();
}

void MenuEntry::OnSelect(engine::BaseEventData& e) {
    Button::OnSelect(e);
    onSelect.Invoke();
}

void MenuEntry::OnCancel(engine::BaseEventData&) { onCancel.Invoke(); }

}  // namespace kelvane::UI
