/*
 * Shows a movable content rectangle through a viewport. No scroll offset is stored: the content's
 * anchored position is the only record of it, and Bounds measures it afresh in viewport-local
 * units whenever it is needed. Dragging, the wheel, scrollbars, selection changes and calls from
 * code all become an offset that MoveContent applies. LateUpdate then pulls the content back
 * within its limits and passes the resulting position to the scrollbars and listeners.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

ENGINE_TYPE(ScrollRect, Behaviour) {
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .Field("keepSelectionVisible", &ScrollRect::keepSelectionVisible)
        .Field("onValueChanged", &ScrollRect::onValueChanged);
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

// Measures through world corners, so differing scales or parents of the two rectangles are
// accounted for. Both outputs stay unwritten on false, so callers must return before using them.
bool ScrollRect::Bounds(Rect& view, Rect& cb) const {
    RectTransform* v = View();
    RectTransform* c = content.get();
    if (!v || !c) return false;
    view = v->rect();
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    // The extremes start inverted so that the first corner replaces them.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& w : corners) {
        Vector3 l = v->transform()->InverseTransformPoint(w);
        x0 = std::min(x0, l.x), x1 = std::max(x1, l.x);
        y0 = std::min(y0, l.y), y1 = std::max(y1, l.y);
    }
    cb = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// Disabled axes are dropped here, which also silences Clamp on them. SetAnchoredPosition syncs the
// Transform at once, so a Bounds call straight after sees the move.
void ScrollRect::MoveContent(Vector2 d) {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    // Viewport units to the content parent's units (usually the same).
    Vector3 w0 = v->transform()->TransformPoint({0, 0, 0}), w1 = v->transform()->TransformPoint({d.x, d.y, 0});
    Transform* parent = c->transform()->parent();
    // Subtracting the mapped origin cancels translation and leaves only the offset. With a
    // viewport scale of 2 under an unscaled parent, 10 units become 20.
    Vector3 p0 = parent ? parent->InverseTransformPoint(w0) : w0, p1 = parent ? parent->InverseTransformPoint(w1) : w1;
    c->SetAnchoredPosition(c->anchoredPosition + Vector2{p1.x - p0.x, p1.y - p0.y});
}

// Worked case for x: with a view from 0 to 100 and content 300 wide, a left edge at 20 gives d.x =
// -20, and a right edge at 80 gives d.x = 20.
void ScrollRect::Clamp() {
    Rect view, cb;
    if (!Bounds(view, cb)) return;
    Vector2 d;
    // Content smaller than the view sticks to the top-left; larger content never
    // shows space beyond its edges.
    if (cb.width <= view.width) d.x = view.xMin() - cb.xMin();
    else if (cb.xMin() > view.xMin()) d.x = view.xMin() - cb.xMin();
    else if (cb.xMax() < view.xMax()) d.x = view.xMax() - cb.xMax();
    // Y grows upwards, so sticking to the top means matching yMax.
    if (cb.height <= view.height) d.y = view.yMax() - cb.yMax();
    else if (cb.yMax() < view.yMax()) d.y = view.yMax() - cb.yMax();
    else if (cb.yMin() > view.yMin()) d.y = view.yMin() - cb.yMin();
    // The tolerance keeps rounding noise from rewriting the position every frame.
    if (std::fabs(d.x) > 1e-4f || std::fabs(d.y) > 1e-4f) MoveContent(d);
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect view, cb;
    if (!Bounds(view, cb)) return {0, 0};
    Vector2 n;
    // With a view from 0 to 100 and content 300 wide starting at -50, the result is 50 / 200 =
    // 0.25. Content that fits has no range to divide by and reports left (0) and top (1), the same
    // corner Clamp aligns it to.
    n.x = cb.width > view.width ? Mathf::Clamp01((view.xMin() - cb.xMin()) / (cb.width - view.width)) : 0.0f;
    n.y = cb.height > view.height ? Mathf::Clamp01((view.yMin() - cb.yMin()) / (cb.height - view.height)) : 1.0f;
    return n;
}

// Inverse of normalizedPosition: in a 200 unit range, 0.25 puts the content's left edge 50 units
// left of the view's. An axis on which the content fits is not moved.
void ScrollRect::SetNormalizedPosition(Vector2 n) {
    Rect view, cb;
    if (!Bounds(view, cb)) return;
    Vector2 d;
    if (cb.width > view.width) d.x = (view.xMin() - Mathf::Clamp01(n.x) * (cb.width - view.width)) - cb.xMin();
    if (cb.height > view.height) d.y = (view.yMin() - Mathf::Clamp01(n.y) * (cb.height - view.height)) - cb.yMin();
    // MoveContent would zero a disabled axis, so both flags are raised for this one call and
    // restored afterwards.
    bool h = horizontal, v = vertical;
    horizontal = vertical = true;  // setting from code moves along both axes
    MoveContent(d);
    horizontal = h, vertical = v;
}

// The other axis is read back and passed in again so that it keeps its place.
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }
void ScrollRect::SetHorizontalNormalizedPosition(float h) { SetNormalizedPosition({h, normalizedPosition().y}); }

// Moves by the overshoot only: a child reaching 30 units below the view shifts the content up by
// 30. One that sticks out on both sides is aligned to the top or left, as those edges are tested
// first.
void ScrollRect::ScrollIntoView(RectTransform* child) {
    RectTransform* v = View();
    if (!child || !v) return;
    Vector3 corners[4];
    child->GetWorldCorners(corners);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& w : corners) {
        Vector3 l = v->transform()->InverseTransformPoint(w);
        x0 = std::min(x0, l.x), x1 = std::max(x1, l.x);
        y0 = std::min(y0, l.y), y1 = std::max(y1, l.y);
    }
    Rect view = v->rect();
    Vector2 d;
    if (y1 > view.yMax()) d.y = view.yMax() - y1;
    else if (y0 < view.yMin()) d.y = view.yMin() - y0;
    if (x0 < view.xMin()) d.x = view.xMin() - x0;
    else if (x1 > view.xMax()) d.x = view.xMax() - x1;
    // Clamp has the last word, so a child lying beyond the content's edge may stay partly hidden.
    if (d.x != 0 || d.y != 0) {
        MoveContent(d);
        Clamp();
    }
}

// The bar references are read once, so they must be set by now for the bars to drive the content.
void ScrollRect::Start() {
    if (Scrollbar* s = horizontalScrollbar.get()) _bars += s->onValueChanged.Subscribe(this, &ScrollRect::OnHorizontalBar);
    if (Scrollbar* s = verticalScrollbar.get()) _bars += s->onValueChanged.Subscribe(this, &ScrollRect::OnVerticalBar);
}

// The subscriptions are bound to this object and must not outlive it.
void ScrollRect::OnDestroy() { _bars.Clear(); }

void ScrollRect::SyncScrollbars() {
    Rect view, cb;
    if (!Bounds(view, cb)) return;
    Vector2 n = normalizedPosition();
    if (Scrollbar* s = horizontalScrollbar.get()) {
        // A view of 100 over content of 400 gives a handle of 0.25; empty content gives a
        // full-length one instead of dividing by zero.
        s->SetSize(cb.width > 0 ? Mathf::Clamp01(view.width / cb.width) : 1.0f);
        // Written without notifying, or the bar's event would come back through OnHorizontalBar as
        // a new scroll.
        s->SetValueWithoutNotify(n.x);
    }
    if (Scrollbar* s = verticalScrollbar.get()) {
        s->SetSize(cb.height > 0 ? Mathf::Clamp01(view.height / cb.height) : 1.0f);
        s->SetValueWithoutNotify(n.y);
    }
    if (n.x != _lastNormalized.x || n.y != _lastNormalized.y) {
        // _lastNormalized starts at -1, which no real position can be, so the first pass records
        // the position without raising the event.
        if (_lastNormalized.x >= 0) onValueChanged.Invoke(n);
        _lastNormalized = n;
    }
}

void ScrollRect::LateUpdate() {
    if (keepSelectionVisible) {
        if (EventSystem* es = EventSystem::current()) {
            GameObject* sel = es->currentSelectedGameObject();
            RectTransform* c = content.get();
            if (sel != _lastSelected.get()) {
                // Recorded even when the selection is null or outside the content, so coming back
                // to the same child later scrolls to it again.
                _lastSelected = sel;
                if (sel && c && sel->transform()->IsChildOf(c->transform()))
                    ScrollIntoView(sel->GetComponent<RectTransform>());
            }
        }
    }
    // Clamping every frame also catches content or viewport that changed size. It must precede the
    // scrollbar update so the bars show the corrected position.
    Clamp();
    SyncScrollbars();
}

// Nothing to record: OnDrag works from the delta of each event.
void ScrollRect::OnBeginDrag(PointerEventData&) {}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* v = View();
    if (!v) return;
    // The pointer delta is in pixels, so it is divided by the viewport's scale: 10 pixels at scale
    // 2 move the content 5 units. A zero scale cannot be divided by and ends the drag step.
    Vector3 s = v->transform()->lossyScale();
    if (s.x == 0 || s.y == 0) return;
    MoveContent({e.delta.x / s.x, e.delta.y / s.y});
    Clamp();
}

void ScrollRect::OnEndDrag(PointerEventData&) {}

void ScrollRect::OnScroll(PointerEventData& e) {
    Vector2 d{0, 0};
    // The wheel scrolls vertically unless only horizontal scrolling is on.
    if (vertical) d.y = -e.scrollDelta.y * scrollSensitivity;
    else if (horizontal) d.x = e.scrollDelta.y * scrollSensitivity;
    // The sideways wheel adds to whatever was set above. At sensitivity 30, a delta of 1 moves the
    // content 30 units left, showing more of its right side.
    d.x += -e.scrollDelta.x * scrollSensitivity * (horizontal ? 1.0f : 0.0f);
    MoveContent(d);
    Clamp();
    // Used even when the content was already at its limit and did not move.
    e.Use();
}

}  // namespace engine
