/*
 * Base behaviour of drawable UI elements: tint fades, the mapping from local to screen space, hit
 * tests and mask clipping. CrossFadeColor moves transitionTint towards a remembered target that
 * OnDisable jumps to. BeginPopulate must run before LocalToScreen, which uses the axes it stores.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_TYPE(Graphic, Behaviour) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}
ENGINE_TYPE(RectMask2D, Behaviour) {}

void Graphic::Awake() { EnsureRectTransform(gameObject()); }

void Graphic::CrossFadeColor(Color tint, float duration) {
    // Asking again for the tint already reached or being faded to does nothing, so repeated calls
    // do not restart the fade.
    if (tint == _fadeTarget && (Tween::isTweening(_fadeId) || transitionTint == tint)) return;
    Tween::cancel(_fadeId);
    _fadeId = 0;
    _fadeTarget = tint;
    if (duration <= 0.0f || !isActiveAndEnabled()) {
        transitionTint = tint;
        return;
    }
    // Menus fade their highlights while the game is paused too.
    Graphic* self = this;
    _fadeId = Tween::value(transitionTint, tint, duration, [self](Color c) { self->transitionTint = c; }, gameObject())
                  .setIgnoreTimeScale(true)
                  .id;
}

void Graphic::OnDisable() {
    Tween::cancel(_fadeId);
    _fadeId = 0;
    // Ends at the target, so a graphic disabled halfway through a fade does not come back with a
    // tint in between.
    transitionTint = _fadeTarget;
}

RectTransform* Graphic::rectTransform() const {
    // The handle is cached instead of a pointer; when it no longer resolves, the component is
    // looked up again.
    if (auto* rt = static_cast<RectTransform*>(ObjectTable::Resolve(_rectTransform))) return rt;
    auto* rt = gameObject()->GetComponent<RectTransform>();
    _rectTransform = rt ? rt->handle() : Handle{};
    return rt;
}

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

void Graphic::BeginPopulate() {
    // The chain of transforms is affine in the plane, so three points describe it.
    const Transform* t = transform();
    // Scaled by 2 and moved to (100, 50), the origin is (100, 50) and the axes are (2, 0) and (0,
    // 2), so local (3, 4) maps to (106, 58).
    Vector3 o = t->TransformPoint({0, 0, 0}), x = t->TransformPoint({1, 0, 0}), y = t->TransformPoint({0, 1, 0});
    _origin = {o.x, o.y};
    _axisX = {x.x - o.x, x.y - o.y};
    _axisY = {y.x - o.x, y.y - o.y};
}

void Graphic::LocalToScreen(const Vector2 local[4], Vector2 out[4]) const {
    for (int i = 0; i < 4; ++i) out[i] = _origin + _axisX * local[i].x + _axisY * local[i].y;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    RectTransform* rt = rectTransform();
    return rt && RectTransform::RectangleContainsScreenPoint(rt, screenPoint);
}

bool RectMask2D::ClipRectFor(const GameObject* go, Rect& out) {
    bool any = false;
    // Intersects the enabled masks from the object itself upwards; without one, out is left
    // untouched.
    for (const Transform* t = go->transform(); t; t = t->parent()) {
        auto* m = t->gameObject()->GetComponent<RectMask2D>();
        if (!m || !m->enabled()) continue;
        auto* rt = t->gameObject()->GetComponent<RectTransform>();
        if (!rt) continue;
        Rect r = rt->worldRect();
        if (!any) {
            out = r;
            any = true;
        } else {
            float x0 = std::max(out.xMin(), r.xMin()), x1 = std::min(out.xMax(), r.xMax());
            float y0 = std::max(out.yMin(), r.yMin()), y1 = std::min(out.yMax(), r.yMax());
            out = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
    }
    return any;
}

}  // namespace engine
