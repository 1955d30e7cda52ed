#pragma once
// A line drawn through a set of objects, and a collider that follows the line: one
// rectangle as wide as the line around each segment.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class LineRenderer;
class PolygonCollider2D;
}  // namespace engine

namespace kelvane {

class LineController : public engine::Behaviour {
public:
    engine::Ref<engine::LineRenderer> lineRenderer;
    std::vector<engine::Ref<engine::GameObject>> targets;

    /// The line's points.
    std::vector<engine::Vector3> GetPositions() const;
    /// The line's start width.
    float GetWidth() const;

    void Start() override;
    void Update() override;
};

class LineCollider : public engine::Behaviour {
public:
    engine::Ref<LineController> lineController;
    engine::Ref<engine::PolygonCollider2D> polygonCollider2D;
    /// Also a rectangle from the last point back to the first.
    bool loop = false;
    std::vector<engine::Vector2> colliderPoints;

    void LateUpdate() override;
};

}  // namespace kelvane
