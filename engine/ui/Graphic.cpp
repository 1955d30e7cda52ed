#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_TYPE(Graphic, Behaviour) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}
ENGINE_TYPE(RectMask2D, Behaviour) {}

void Graphic::Awake() { EnsureRectTransform(gameObject()); }

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

void Graphic::LocalToScreen(const Vector2 local[4], Vector2 out[4]) const {
    const Transform* t = transform();
    for (int i = 0; i < 4; ++i) {
        Vector3 p = t->TransformPoint({local[i].x, local[i].y, 0});
        out[i] = {p.x, p.y};
    }
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    RectTransform* rt = rectTransform();
    if (!rt || !RectTransform::RectangleContainsScreenPoint(rt, screenPoint)) return false;
    Rect clip;
    if (RectMask2D::ClipRectFor(gameObject(), clip)) {
        if (screenPoint.x < clip.xMin() || screenPoint.x > clip.xMax() || screenPoint.y < clip.yMin() ||
            screenPoint.y > clip.yMax())
            return false;
    }
    return true;
}

bool RectMask2D::ClipRectFor(const GameObject* go, Rect& out) {
    bool any = false;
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
