/*
 * Makes the pointer select the entry, reports selection and cancel as events, and passes an
 * unheard cancel up the hierarchy.
 */
#include "ui/MenuEntry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/ExecuteEvents.h"

namespace kelvane::UI {

ENGINE_TYPE(MenuEntry, engine::Button) {
    t.Field("onSelect", &MenuEntry::onSelect).Field("onCancel", &MenuEntry::onCancel);
}

void MenuEntry::OnPointerEnter(engine::PointerEventData& e) {
    Button::OnPointerEnter(e);
    // Hovering a locked entry leaves the selection where it is.
    if (IsInteractable()) Select();
}

void MenuEntry::OnSelect(engine::BaseEventData& e) {
    Button::OnSelect(e);
    onSelect.Invoke();
}

void MenuEntry::OnCancel(engine::BaseEventData& e) {
    onCancel.Invoke();
    // An entry nobody asked about hands the cancel on to the screen it sits on.
    if (onCancel.GetListenerCount() > 0 || !onCancel.persistentCalls.empty()) return;
    // Starts at the parent, because starting at this object would find this entry's own OnCancel
    // again and recurse.
    if (engine::Transform* parent = transform()->parent())
        engine::ExecuteEvents::ExecuteHierarchy<engine::ICancelHandler>(
            parent->gameObject(), [&](engine::ICancelHandler& h) { h.OnCancel(e); });
}

}  // namespace kelvane::UI
