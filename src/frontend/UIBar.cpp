/*
 * Passes values on to a slider, doing nothing while none is set.
 */
#include "frontend/UIBar.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Slider.h"

namespace kelvane {

ENGINE_TYPE(UIBar, engine::Behaviour) {
    // Both setters have float and int32_t overloads, so the casts pick the float ones for
    // registration.
    t.Field("slider", &UIBar::slider)
        .Method("SetValue", static_cast<void (UIBar::*)(float)>(&UIBar::SetValue))
        .Method("SetMax", static_cast<void (UIBar::*)(float)>(&UIBar::SetMax));
}

void UIBar::SetValue(float value) {
    if (engine::Slider* s = slider.get()) s->SetValue(value);
}

void UIBar::SetMax(float value) {
    if (engine::Slider* s = slider.get()) s->SetMaxValue(value);
}

}  // namespace kelvane
