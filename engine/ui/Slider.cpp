/*
 * Keeps a number within two limits and mirrors it in the anchors of a fill and a handle. Pointer
 * and navigation input is turned into a candidate value that ends in Set, which clamps it, stores
 * it, redraws and then notifies. Awake writes the value directly, so start-up clamping raises no
 * event.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_ENUM(SliderDirection, {{"LeftToRight", SliderDirection::LeftToRight},
                              {"RightToLeft", SliderDirection::RightToLeft},
                              {"BottomToTop", SliderDirection::BottomToTop},
                              {"TopToBottom", SliderDirection::TopToBottom}});

ENGINE_TYPE(Slider, Selectable) {
    t.Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

void Slider::Awake() {
    Selectable::Awake();
    value = Clamp(value);
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

// The limits are sorted first, so a minimum above the maximum still gives a valid range.
float Slider::Clamp(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    // An unchanged value still needs a redraw, because a limit may have moved: value 5 in 0..10
    // sits at 0.5, but at 0.25 once the maximum is 20. Listeners are not called.
    if (v == value) {
        UpdateVisuals();
        return;
    }
    // Stored before the event, so a listener reads the new value, and one that sets the same value
    // again stops at the equality test above.
    value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value);
}

void Slider::SetMinValue(float v) {
    minValue = v;
    // Re-clamps against the new limit and notifies only if that changed the value.
    Set(value, true);
}
void Slider::SetMaxValue(float v) {
    maxValue = v;
    Set(value, true);
}

float Slider::normalizedValue() const {
    // Equal limits leave no range to divide by, so the slider shows as empty.
    if (maxValue == minValue) return 0.0f;
    return Mathf::InverseLerp(minValue, maxValue, value);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int axis = horizontal() ? 0 : 1;
    if (RectTransform* f = fillRect.get()) {
        Vector2 aMin{0, 0}, aMax{1, 1};
        // A reversed fill grows from the far edge: at 0.25 it spans 0.75 to 1 instead of 0 to
        // 0.25.
        if (reversed()) (axis == 0 ? aMin.x : aMin.y) = 1 - n;
        else (axis == 0 ? aMax.x : aMax.y) = n;
        f->anchorMin = aMin;
        f->anchorMax = aMax;
        f->SyncTransform();
    }
    if (RectTransform* h = handleRect.get()) {
        float at = reversed() ? 1 - n : n;
        Vector2 aMin = h->anchorMin, aMax = h->anchorMax;
        // Both anchors meet at the value along the slider's axis and stretch from 0 to 1 across
        // it.
        if (axis == 0) aMin.x = aMax.x = at, aMin.y = 0, aMax.y = 1;
        else aMin.y = aMax.y = at, aMin.x = 0, aMax.x = 1;
        h->anchorMin = aMin;
        h->anchorMax = aMax;
        h->SyncTransform();
    }
}

void Slider::UpdateFromPointer(Vector2 screen) {
    // The area the handle moves in: the handle's parent, else the fill's, else the slider.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.get()) area = h->parentRect_();
    if (!area)
        if (RectTransform* f = fillRect.get()) area = f->parentRect_();
    if (!area) area = rectTransform();
    Vector2 local;
    if (!area || !RectTransform::ScreenPointToLocalPointInRectangle(area, screen, nullptr, local)) return;
    Rect r = area->rect();
    // Distance from the area's lower edge over its size: x 50 in an area from -100 to 100 gives
    // 150 / 200 = 0.75, or 0.25 when reversed. A zero-sized area gives 0 before reversal.
    float n = horizontal() ? (r.width > 0 ? (local.x - r.x) / r.width : 0) : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    n = Mathf::Clamp01(n);
    if (reversed()) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    UpdateFromPointer(e.position);
}

// Nothing to prepare, since OnDrag works from the current pointer position alone.
void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    UpdateFromPointer(e.position);
}

void Slider::OnMove(AxisEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        Selectable::OnMove(e);
        return;
    }
    // Keeps the arrow matched to the movement on screen: right-to-left over 0..1, pressing Right
    // at 0.5 lowers the value to 0.4.
    const float sign = reversed() ? -1.0f : 1.0f;
    const bool h = horizontal();
    if (h && (e.moveDir == MoveDirection::Left || e.moveDir == MoveDirection::Right)) {
        SetValue(value + stepSize() * sign * (e.moveDir == MoveDirection::Right ? 1.0f : -1.0f));
        // The event is consumed even at a limit, where the value no longer changes. Moves across
        // the slider's axis go to the base class instead.
        e.Use();
    } else if (!h && (e.moveDir == MoveDirection::Up || e.moveDir == MoveDirection::Down)) {
        SetValue(value + stepSize() * sign * (e.moveDir == MoveDirection::Up ? 1.0f : -1.0f));
        e.Use();
    } else {
        Selectable::OnMove(e);
    }
}

}  // namespace engine
