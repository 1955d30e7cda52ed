/*
 * Turns anchors, pivot, anchored position and size into a rectangle and a Transform position, and
 * answers corner and hit queries. Sizes are not stored: rect() derives them from the parent's
 * rectangle, up to the topmost RectTransform. SyncTransform writes the resulting position to the
 * Transform and takes in moves made there by others, so the two stay in step. World and screen
 * queries sync first, because they go through the Transform. Lookups of sibling components and of
 * the parent rectangle are cached and checked through object handles.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

ENGINE_TYPE(RectTransform, Component) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

// Can be called repeatedly: an existing RectTransform is returned, and a null object gives null.
RectTransform* EnsureRectTransform(GameObject* go) {
    if (!go) return nullptr;
    if (auto* rt = go->GetComponent<RectTransform>()) return rt;
    return go->AddComponent<RectTransform>();
}

void RectTransform::Awake() { SyncTransform(); }

// The cache is keyed on the component count and the last component, which catches plain additions
// and removals. Enabled state is not part of it, so callers test that themselves.
const UIParts& RectTransform::parts() const {
    const auto& comps = gameObject()->components();
    const Component* last = comps.empty() ? nullptr : comps.back().get();
    bool fresh = comps.size() == _partsCount && last == _partsLast;
    if (fresh) {
        // A part destroyed and replaced within one list size would slip past the count.
        const void* cached[6] = {_parts.canvasGroup, _parts.mask,    _parts.layoutGroup,
                                 _parts.fitter,      _parts.graphic, _parts.layoutElement};
        for (int i = 0; i < 6 && fresh; ++i)
            if (cached[i] && ObjectTable::Resolve(_partsHandles[i]) == nullptr) fresh = false;
    }
    if (fresh) return _parts;
    _parts = {};
    for (auto& c : comps) {
        Component* k = c.get();
        auto* b = dynamic_cast<Behaviour*>(k);
        if (!b) continue;
        // The first component of a kind wins, and a component fills one slot at most.
        if (!_parts.graphic)
            if (auto* g = dynamic_cast<Graphic*>(b)) {
                _parts.graphic = g;
                continue;
            }
        if (!_parts.canvasGroup)
            if (auto* g = dynamic_cast<CanvasGroup*>(b)) {
                _parts.canvasGroup = g;
                continue;
            }
        if (!_parts.mask)
            if (auto* m = dynamic_cast<RectMask2D*>(b)) {
                _parts.mask = m;
                continue;
            }
        if (!_parts.layoutGroup)
            if (auto* l = dynamic_cast<LayoutGroup*>(b)) {
                _parts.layoutGroup = l;
                continue;
            }
        if (!_parts.fitter)
            if (auto* f = dynamic_cast<ContentSizeFitter*>(b)) {
                _parts.fitter = f;
                continue;
            }
        if (!_parts.layoutElement)
            if (auto* e = dynamic_cast<LayoutElement*>(b)) _parts.layoutElement = e;
    }
    const Object* objs[6] = {_parts.canvasGroup, _parts.mask,    _parts.layoutGroup,
                             _parts.fitter,      _parts.graphic, _parts.layoutElement};
    // The handles must keep the order of the pointer array in the freshness check, which pairs
    // them by index.
    for (int i = 0; i < 6; ++i) _partsHandles[i] = objs[i] ? objs[i]->handle() : Handle{};
    _partsCount = comps.size();
    _partsLast = last;
    return _parts;
}

// Just a found rectangle is cached. A parent without one is searched again on the next call, so
// one added later is noticed.
RectTransform* RectTransform::parentRect_() const {
    Transform* p = transform() ? transform()->parent() : nullptr;
    if (!p) return nullptr;
    if (p == _cachedParent)
        if (auto* rt = static_cast<RectTransform*>(ObjectTable::Resolve(_cachedParentRect))) return rt;
    RectTransform* rt = p->gameObject()->GetComponent<RectTransform>();
    _cachedParent = rt ? p : nullptr;
    _cachedParentRect = rt ? rt->handle() : Handle{};
    return rt;
}

Rect RectTransform::parentRect() const {
    if (RectTransform* p = parentRect_()) return p->rect();
    return {};
}

// The rectangle is relative to the pivot, which is its origin. With a parent 400 wide, anchors
// 0.25 to 0.75 and sizeDelta 20, the width is 220, and a centred pivot puts x at -110. Without a
// parent rectangle the size is sizeDelta alone.
Rect RectTransform::rect() const {
    Rect pr = parentRect();
    float w = (anchorMax.x - anchorMin.x) * pr.width + sizeDelta.x;
    float h = (anchorMax.y - anchorMin.y) * pr.height + sizeDelta.y;
    return {-w * pivot.x, -h * pivot.y, w, h};
}

// Measured from the parent's pivot: a 400 wide parent with a centred pivot starts at -200, so
// anchors 0.25 and 0.75 lie at -100 and 100. The child's pivot picks the point between them to
// which anchoredPosition is added.
Vector2 RectTransform::LocalPositionFromLayout() const {
    Rect pr = parentRect();
    Vector2 aMin{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
    Vector2 aMax{pr.x + anchorMax.x * pr.width, pr.y + anchorMax.y * pr.height};
    Vector2 ref{aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
    return ref + anchoredPosition;
}

// Ancestors go first, since world positions depend on their Transforms. LayoutTree calls SyncSelf
// directly to avoid climbing the chain for each object.
void RectTransform::SyncTransform() {
    if (!transform()) return;
    if (RectTransform* p = parentRect_()) p->SyncTransform();
    SyncSelf();
}

void RectTransform::SyncSelf() {
    Transform* t = transform();
    if (!t) return;
    Vector3 lp = t->localPosition();
    // If 50 was written last and the Transform now says 65, anchoredPosition grows by 15 and the
    // layout below yields 65 again.
    if (_written && (lp.x != _lastWritten.x || lp.y != _lastWritten.y)) {
        // Someone moved the Transform (a tween, game code): keep that move.
        anchoredPosition += Vector2{lp.x - _lastWritten.x, lp.y - _lastWritten.y};
    }
    Vector2 p = LocalPositionFromLayout();
    Vector3 target{p.x, p.y, lp.z};
    if (!(target == lp)) t->SetLocalPosition(target);
    // Without this record the next sync would take our own write for an outside move and add it
    // again.
    _lastWritten = target;
    _written = true;
}

// Solves rect() for sizeDelta: a width of 300 in a 400 wide parent with anchors 0 and 1 gives
// -100. The pivot stays in place, so the rectangle grows around it.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect pr = parentRect();
    if (axis == 0) sizeDelta.x = size - (anchorMax.x - anchorMin.x) * pr.width;
    else sizeDelta.y = size - (anchorMax.y - anchorMin.y) * pr.height;
    SyncTransform();
}

void RectTransform::SetTweenSize(Vector2 s) {
    Rect pr = parentRect();
    sizeDelta = {s.x - (anchorMax.x - anchorMin.x) * pr.width, s.y - (anchorMax.y - anchorMin.y) * pr.height};
    SyncTransform();
}

// Order: bottom left, top left, top right, bottom right.
void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    const_cast<RectTransform*>(this)->SyncTransform();
    Rect r = rect();
    const Transform* t = transform();
    out[0] = t->TransformPoint({r.xMin(), r.yMin(), 0});
    out[1] = t->TransformPoint({r.xMin(), r.yMax(), 0});
    out[2] = t->TransformPoint({r.xMax(), r.yMax(), 0});
    out[3] = t->TransformPoint({r.xMax(), r.yMin(), 0});
}

// Axis-aligned bounds of the four corners, so a rotated rectangle gives a box larger than itself.
Rect RectTransform::worldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                       const Camera* /*camera*/, Vector2& localPoint) {
    // Screen-space canvases (overlay and camera alike) lay out in screen pixels, so the
    // canvas space is the screen and the camera adds nothing here.
    if (!rect || !rect->transform()) return false;
    const_cast<RectTransform*>(rect)->SyncTransform();
    Vector3 s = rect->transform()->lossyScale();
    // A scale of nearly zero cannot be inverted; localPoint is then left untouched.
    if (std::fabs(s.x) < 1e-9f || std::fabs(s.y) < 1e-9f) return false;
    Vector3 l = rect->transform()->InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    localPoint = {l.x, l.y};
    return true;
}

// Testing in local space handles rotation and scale. Edges count as inside, so a point on a shared
// border hits both neighbours.
bool RectTransform::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    Rect r = rect->rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
