/*
 * Turns a list of points into a strip of positions, widths and tinted colours, which AddStrip adds
 * to the draw list.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_TYPE(LineRenderer, Renderer) {
    t.Field("positions", &LineRenderer::positions)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("loop", &LineRenderer::loop)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace);
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vector3{};
}

bool LineRenderer::Submit(DrawList& list) {
    const int n = positionCount();
    // One point makes no line, and would divide by zero below.
    if (n < 2) return false;
    _strip.clear();
    const Transform* t = transform();
    for (int i = 0; i < n; ++i) {
        // The fade runs by point index, not by distance: three points get 0, 0.5 and 1 however
        // they are spaced.
        const float f = static_cast<float>(i) / static_cast<float>(n - 1);
        Vector3 p = positions[static_cast<size_t>(i)];
        if (!useWorldSpace) p = t->TransformPoint(p);
        _strip.push_back({{p.x, p.y}, Mathf::LerpUnclamped(startWidth, endWidth, f),
                          TintRGBA(Color::Lerp(startColor, endColor, f))});
    }
    // Depth comes from the object's own z even when the points are in world space; their z values
    // are dropped.
    return AddStrip(list, MakeKey(t->position().z), _strip, loop, material ? material->mainTexture : nullptr,
                    material);
}

}  // namespace engine
