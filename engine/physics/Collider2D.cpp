/*
 * Base behaviour of the 2D colliders: it leaves attachment and contact questions to the
 * PhysicsSystem and answers geometric ones from the fixtures it currently holds. With no fixtures,
 * bounds shrink to a point and point tests fail.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_TYPE(Collider2D, engine::Behaviour) {
    t.Field("isTrigger", &Collider2D::isTrigger)
        .Field("offset", &Collider2D::offset)
        .Field("friction", &Collider2D::friction, FieldRange::AtLeast(0))
        .Field("bounciness", &Collider2D::bounciness, FieldRange::AtLeast(0));
}

Collider2D::~Collider2D() {
    // A pending collider has no body yet but is still waiting in the system, so both states need
    // the system to forget it.
    if (_body || _pending) PhysicsSystem::Get().DropCollider(this);
}

void Collider2D::OnEnable() { PhysicsSystem::Get().AttachCollider(this); }

void Collider2D::OnDisable() { PhysicsSystem::Get().DetachCollider(this); }

Rect Collider2D::bounds() const {
    if (_fixtures.empty()) {
        Vector2 p = transform() ? Vector2(transform()->position()) : Vector2{};
        return {p.x, p.y, 0, 0};
    }
    b2AABB box;
    bool first = true;
    for (const b2Fixture* f : _fixtures) {
        b2AABB a;
        f->GetShape()->ComputeAABB(&a, _body->GetTransform(), 0);
        if (f->GetType() == b2Shape::e_polygon) {
            // Leave out the thin skin Box2D puts round polygons.
            a.lowerBound += b2Vec2(b2_polygonRadius, b2_polygonRadius);
            a.upperBound -= b2Vec2(b2_polygonRadius, b2_polygonRadius);
        }
        // A default b2AABB holds uninitialised corners, so the first box is copied rather than
        // combined.
        if (first)
            box = a;
        else
            box.Combine(a);
        first = false;
    }
    return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    return std::any_of(_fixtures.begin(), _fixtures.end(),
                       [&](const b2Fixture* f) { return f->TestPoint({point.x, point.y}); });
}

bool Collider2D::IsTouching(const Collider2D* other) const { return PhysicsSystem::Get().IsTouching(this, other); }

bool Collider2D::IsTouchingLayers(int layerMask) const {
    // The cast keeps the bit pattern, so the default mask of -1 selects all 32 layers.
    return PhysicsSystem::Get().IsTouchingLayers(this, static_cast<uint32_t>(layerMask));
}

}  // namespace engine
