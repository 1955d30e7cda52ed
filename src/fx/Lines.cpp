/*
 * LineController writes its targets' positions into the line renderer in Update. LineCollider
 * reads the points and the width back through the controller and rebuilds its polygon paths in
 * LateUpdate, after the line has moved, so the shape matches the current frame. The line renderer
 * itself is the only store of the points that both share.
 */
#include "fx/Lines.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/LineRenderer.h"

namespace kelvane {

ENGINE_TYPE(LineController, engine::Behaviour) {
    t.Field("lineRenderer", &LineController::lineRenderer).Field("targets", &LineController::targets);
}
ENGINE_TYPE(LineCollider, engine::Behaviour) {
    t.Field("lineController", &LineCollider::lineController)
        .Field("polygonCollider2D", &LineCollider::polygonCollider2D)
        .Field("loop", &LineCollider::loop);
}

void LineController::Start() {
    if (!lineRenderer) lineRenderer = GetComponent<engine::LineRenderer>();
    // The number of points is set once from targets. Targets added later get no point, because
    // Update also stops at positionCount.
    if (engine::LineRenderer* line = lineRenderer.get()) line->SetPositionCount(static_cast<int>(targets.size()));
}

void LineController::Update() {
    engine::LineRenderer* line = lineRenderer.get();
    if (!line) return;
    // A target that is gone is skipped, so its point stays where it was last set and the other
    // points keep their indices.
    for (size_t i = 0; i < targets.size() && static_cast<int>(i) < line->positionCount(); ++i)
        if (engine::GameObject* target = targets[i].get()) line->SetPosition(static_cast<int>(i), target->transform()->position());
}

std::vector<engine::Vector3> LineController::GetPositions() const {
    const engine::LineRenderer* line = lineRenderer.get();
    return line ? line->GetPositions() : std::vector<engine::Vector3>{};
}

float LineController::GetWidth() const {
    const engine::LineRenderer* line = lineRenderer.get();
    return line ? line->startWidth : 0.0f;
}

void LineCollider::LateUpdate() {
    const LineController* controller = lineController.get();
    engine::PolygonCollider2D* collider = polygonCollider2D.get();
    if (!controller || !collider) return;
    const std::vector<engine::Vector3> points = controller->GetPositions();
    const int n = static_cast<int>(points.size());
    // A segment needs two points. With fewer, the paths are removed so that no earlier shape keeps
    // colliding.
    if (n < 2) {
        collider->SetPathCount(0);
        return;
    }
    const float half = controller->GetWidth() * 0.5f;
    // Four points give 3 segments, or 4 with loop: the last one, i = 3, then joins point 3 to
    // point (3 + 1) % 4 = 0.
    const int segments = loop ? n : n - 1;
    collider->SetPathCount(segments);
    engine::Transform* local = collider->transform();
    for (int i = 0; i < segments; ++i) {
        const engine::Vector3 a = points[static_cast<size_t>(i)];
        const engine::Vector3 b = points[static_cast<size_t>((i + 1) % n)];
        const engine::Vector2 along = engine::Vector2{b.x - a.x, b.y - a.y}.normalized();
        // The segment's direction turned by 90 degrees and scaled to half the width. For a
        // direction of (1, 0) and a width of 0.2 it is (0, 0.1), which puts the corners 0.1 above
        // and below the line.
        const engine::Vector3 offset{-along.y * half, along.x * half, 0};
        colliderPoints.clear();
        // The corners go around the rectangle, out along one side and back along the other; in
        // another order the outline could cross itself.
        for (const engine::Vector3& corner : {a + offset, b + offset, b - offset, a - offset}) {
            // The line's points come from world positions, while the collider's path is given in
            // its own local space.
            const engine::Vector3 p = local->InverseTransformPoint(corner);
            colliderPoints.push_back({p.x, p.y});
        }
        collider->SetPath(i, colliderPoints);
    }
}

}  // namespace kelvane
