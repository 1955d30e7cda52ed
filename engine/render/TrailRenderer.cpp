/*
 * Keeps a list of timed points behind a moving object and turns it into a ribbon. LateUpdate drops
 * expired points from the front of the list and lays new ones at the back; Submit then walks it
 * backwards, from the object to the tail. Both measure age against Time::time, so scaled time
 * governs the fade.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_TYPE(TrailRenderer, Renderer) {
    t.Field("time", &TrailRenderer::time, FieldRange::AtLeast(0))
        .Field("widthCurve", &TrailRenderer::widthCurve)
        .Field("widthMultiplier", &TrailRenderer::widthMultiplier)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("emitting", &TrailRenderer::emitting);
}

void TrailRenderer::Clear() { _points.clear(); }

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // A pooled object comes back somewhere else: no streak from its old place.
    Clear();
}

void TrailRenderer::LateUpdate() {
    const double now = Time::time;
    // Points are stored in order of birth, so the expired ones form a prefix and one erase removes
    // them.
    size_t drop = 0;
    while (drop < _points.size() && now - _points[drop].born >= time) ++drop;
    if (drop) _points.erase(_points.begin(), _points.begin() + static_cast<ptrdiff_t>(drop));
    if (!emitting) return;
    const Vector3 p = transform()->position();
    const Vector2 here{p.x, p.y};
    // Compares squared lengths to avoid a root: 0.05 becomes 0.0025.
    if (_points.empty() || (here - _points.back().position).sqrMagnitude() >= minVertexDistance * minVertexDistance)
        _points.push_back({here, now});
}

bool TrailRenderer::Submit(DrawList& list) {
    if (_points.empty() || time <= 0) return false;
    const double now = Time::time;
    const Vector3 head = transform()->position();
    _strip.clear();
    // Head first: the newest point is the object itself while it emits.
    auto add = [&](Vector2 pos, double born) {
        // With time 0.5, a point born 0.2 s ago has age 0.4.
        const float age = Mathf::Clamp01(static_cast<float>((now - born) / time));
        _strip.push_back({pos, EvaluateCurve(widthCurve, age) * widthMultiplier,
                          TintRGBA(Color::Lerp(startColor, endColor, age))});
    };
    if (emitting) add({head.x, head.y}, now);
    for (size_t i = _points.size(); i-- > 0;) {
        // A newest point within 0.0001 units of the head would double it, so it is left out.
        if (emitting && i + 1 == _points.size() && (_points[i].position - Vector2{head.x, head.y}).sqrMagnitude() < 1e-8f)
            continue;
        add(_points[i].position, _points[i].born);
    }
    return AddStrip(list, MakeKey(head.z), _strip, false, material ? material->mainTexture : nullptr, material);
}

}  // namespace engine
