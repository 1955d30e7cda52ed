/*
 * Relays a button's click, and the selection, pointer and cancel callbacks delivered to this
 * object, as events without arguments. The click arrives through a subscription made in Awake, the
 * others through the handler interfaces.
 */
#include "ui/extensions/ButtonExtension.h"

#include "engine/reflect/Reflect.h"

namespace kelvane::UIExtensions {

ENGINE_TYPE(ButtonExtension, engine::Behaviour) {
    t.Field("onClick", &ButtonExtension::onClick)
        .Field("onSelect", &ButtonExtension::onSelect)
        .Field("onDeselect", &ButtonExtension::onDeselect)
        .Field("onPointerEnter", &ButtonExtension::onPointerEnter)
        .Field("onPointerExit", &ButtonExtension::onPointerExit)
        .Field("onCancel", &ButtonExtension::onCancel);
}

void ButtonExtension::Awake() {
    button = GetComponent<engine::Button>();
    // Without a Button on the object no click is forwarded, but the other events still work.
    if (button) _click = button->onClick.Subscribe(this, &ButtonExtension::ForwardClick);
}

// The subscription calls back into this object, so it must not outlive it.
void ButtonExtension::OnDestroy() { _click.Reset(); }

void ButtonExtension::OnSelect(engine::BaseEventData&) { onSelect.Invoke(); }
void ButtonExtension::OnDeselect(engine::BaseEventData&) { onDeselect.Invoke(); }
void ButtonExtension::OnPointerEnter(engine::PointerEventData&) { onPointerEnter.Invoke(); }
void ButtonExtension::OnPointerExit(engine::PointerEventData&) { onPointerExit.Invoke(); }
void ButtonExtension::OnCancel(engine::BaseEventData&) { onCancel.Invoke(); }

}  // namespace kelvane::UIExtensions
