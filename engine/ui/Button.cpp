/*
 * Pointer clicks and submits both end in Press, which ignores them unless the button is active,
 * enabled and interactable, then invokes onClick.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_TYPE(Button, Selectable) { t.Field("onClick", &Button::onClick).Method("Press", &Button::Press); }

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::OnSubmit(BaseEventData&) { Press(); }

}  // namespace engine
