#pragma once
// A ribbon left behind a moving object: points older than `time` seconds (scaled
// time) fade out and drop off; width follows widthCurve over the trail's age.
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Strip.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    /// Seconds a point lives.
    float time = 0.5f;
    /// Width over age (0 at the head, 1 at the tail), times widthMultiplier. Empty: 1.
    std::vector<CurveKey> widthCurve{{0.0f, 1.0f}, {1.0f, 0.0f}};
    float widthMultiplier = 0.2f;
    Color startColor = Color::white();
    Color endColor = Color(1, 1, 1, 0);
    /// A new point is laid when the object moved this far from the last one.
    float minVertexDistance = 0.05f;
    /// When off, no new points are laid; the old ones still fade.
    bool emitting = true;

    void Clear();
    int pointCount() const { return static_cast<int>(_points.size()); }

    void OnEnable() override;
    void LateUpdate() override;
    bool Submit(DrawList& list) override;

private:
    struct Point {
        Vector2 position;
        double born;
    };
    std::vector<Point> _points;
    std::vector<StripPoint> _strip;
};

}  // namespace engine
