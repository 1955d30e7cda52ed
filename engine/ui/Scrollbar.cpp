/*
 * Holds a value from 0 to 1 and shows it by placing the handle's anchors along its parent, the
 * track. Pointer and navigation input is turned back into a value and goes through Set, which
 * clamps, snaps, redraws and then notifies. UpdateVisuals and DragTo are inverses of each other,
 * so a change to the mapping or to the reversed case must be made in both.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_TYPE(Scrollbar, Selectable) {
    t.Field("handleRect", &Scrollbar::handleRect)
        .Field("direction", &Scrollbar::direction)
        .Field("value", &Scrollbar::value)
        .Field("size", &Scrollbar::size)
        .Field("numberOfSteps", &Scrollbar::numberOfSteps)
        .Field("onValueChanged", &Scrollbar::onValueChanged);
}

void Scrollbar::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    v = Mathf::Clamp01(v);
    // With 5 steps the stops lie 0.25 apart: 0.6 becomes round(2.4) / 4 = 0.5. One step is treated
    // as continuous, which also avoids dividing by zero.
    if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    // An unchanged value raises no event, though the handle is still redrawn.
    if (v == value) {
        UpdateVisuals();
        return;
    }
    value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value);
}

void Scrollbar::SetSize(float s) {
    size = Mathf::Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handleRect.get();
    if (!h) return;
    float v = reversed() ? 1 - value : value;
    // The value spans only the room the handle leaves free, so the handle stays on the track:
    // value 0.5 with size 0.2 gives anchors 0.4 and 0.6.
    float lo = v * (1 - size), hi = lo + size;
    if (horizontal()) h->anchorMin = {lo, 0}, h->anchorMax = {hi, 1};
    else h->anchorMin = {0, lo}, h->anchorMax = {1, hi};
    h->SyncTransform();
}

void Scrollbar::DragTo(Vector2 screen) {
    RectTransform* h = handleRect.get();
    RectTransform* track = h ? h->parentRect_() : rectTransform();
    Vector2 local;
    if (!track || !RectTransform::ScreenPointToLocalPointInRectangle(track, screen, nullptr, local)) return;
    Rect r = track->rect();
    local -= _grabOffset;
    float len = horizontal() ? r.width : r.height;
    float room = len * (1 - size);
    // A handle as long as the track has nowhere to go, and the division below would fail.
    if (room <= 0) return;
    float along = horizontal() ? local.x - r.x : local.y - r.y;
    // Measures to the handle's centre: on a track of 200 with size 0.2, a pointer at 120 gives
    // (120 - 20) / 160 = 0.625.
    float v = (along - len * size / 2) / room;
    SetValue(reversed() ? 1 - Mathf::Clamp01(v) : Mathf::Clamp01(v));
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    _grabOffset = {};
    // Grabbing the handle keeps it under the pointer; pressing the track jumps there.
    if (RectTransform* h = handleRect.get(); h && RectTransform::RectangleContainsScreenPoint(h, e.position)) {
        Vector2 local;
        RectTransform* track = h->parentRect_();
        if (track && RectTransform::ScreenPointToLocalPointInRectangle(track, e.position, nullptr, local)) {
            Vector3 hc = h->transform()->localPosition();
            Rect hr = h->rect();
            Vector2 centre{hc.x + hr.center().x, hc.y + hr.center().y};
            // DragTo subtracts this offset, so a handle gripped near its end does not jump to
            // centre itself on the pointer.
            _grabOffset = local - centre;
        }
        return;
    }
    DragTo(e.position);
}

void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (IsInteractable()) DragTo(e.position);
}

void Scrollbar::OnMove(AxisEventData& e) {
    if (!IsInteractable()) {
        Selectable::OnMove(e);
        return;
    }
    float step = numberOfSteps > 1 ? 1.0f / (numberOfSteps - 1) : 0.1f;
    // Flipped for reversed bars so that the handle moves the way that was pressed.
    float sign = reversed() ? -1.0f : 1.0f;
    if (horizontal() && (e.moveDir == MoveDirection::Left || e.moveDir == MoveDirection::Right)) {
        SetValue(value + step * sign * (e.moveDir == MoveDirection::Right ? 1.0f : -1.0f));
        e.Use();
    } else if (!horizontal() && (e.moveDir == MoveDirection::Up || e.moveDir == MoveDirection::Down)) {
        SetValue(value + step * sign * (e.moveDir == MoveDirection::Up ? 1.0f : -1.0f));
        e.Use();
    } else {
        // Only moves across the bar reach navigation; those along it are used up above, even at
        // either end.
        Selectable::OnMove(e);
    }
}

}  // namespace engine
