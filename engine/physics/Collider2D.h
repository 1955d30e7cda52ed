#pragma once
// Base of the 2D colliders. A collider puts its shapes on the Rigidbody2D of its object
// or of the nearest parent that has one; without one it is static and follows its own
// transform. Shapes follow the object's scale, layer and activation; edits of the public
// fields reach the shapes at the next step (or Physics2D::SyncTransforms).
//
// Contacts are reported after the step, per pair of colliders, to every component of
// the collider's object (enabled or not) and, for a child collider, of its body's object:
// Enter in the step the shapes first touch, Stay in each step after, Exit in the step
// they part. A collider switched off or destroyed ends its contacts at once and the other
// side hears the exits (inside callbacks, right after the current round); the collider
// that left hears nothing, so a pooled object reused at once starts clean.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class OverlapQuery;
class PhysicsSystem;
class Rigidbody2D;

class Collider2D : public Behaviour {
public:
    /// A trigger reports overlaps (OnTrigger*) instead of colliding.
    bool isTrigger = false;
    /// Shift of the shape from the object's origin, in local (unscaled) units.
    Vector2 offset;
    /// Surface friction and bounciness of the shape (0 = no bounce).
    float friction = 0.4f;
    float bounciness = 0.0f;

    ~Collider2D() override;

    /// The body the shapes sit on, or null for a static collider.
    Rigidbody2D* attachedRigidbody() const { return _attached; }
    /// World-space box around all shapes; empty (zero size at the position) while inactive.
    Rect bounds() const;
    /// Number of physics shapes this collider is made of right now.
    int shapeCount() const { return static_cast<int>(_fixtures.size()); }
    /// True when the world point lies inside one of the shapes.
    bool OverlapPoint(Vector2 point) const;
    /// True while this collider touches (or, for triggers, overlaps) the other one.
    bool IsTouching(const Collider2D* other) const;
    /// True while this collider touches any collider on the layers of the mask.
    bool IsTouchingLayers(int layerMask = -1) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Receives the shapes of a collider in its object's local, unscaled space.
    class ShapeSink {
    public:
        virtual ~ShapeSink() = default;
        virtual void Circle(Vector2 center, float radius) = 0;
        /// A convex polygon of 3 to 8 points.
        virtual void Polygon(const Vector2* points, int count) = 0;
    };
    virtual void EmitShapes(ShapeSink& sink) const = 0;
    /// True when the authored geometry differs from what the shapes were built from.
    virtual bool GeometryChanged() const = 0;
    /// Remembers the authored geometry the shapes are built from.
    virtual void KeepGeometry() = 0;

private:
    friend class PhysicsSystem;
    friend class Physics2D;
    friend class OverlapQuery;
    // What the sync before every step compares comes first, beside the public fields.
    int _layer = 0;
    bool _builtTrigger = false;
    // Contact callbacks overridden on the receiving objects, looked up again only when
    // their component lists change.
    uint8_t _receivers = 0;
    float _builtFriction = 0.4f;
    float _builtBounciness = 0.0f;
    Transform* _transform = nullptr;  // ours for life, set when the shapes are first built
    Rigidbody2D* _attached = nullptr;
    b2Body* _body = nullptr;
    uint32_t _receiversVersion = ~0u;
    uint32_t _bodyReceiversVersion = ~0u;
    uint32_t _queryStamp = 0;
    /// Waiting for the Rigidbody2D of its object to come alive in the same activation.
    bool _pending = false;
    std::vector<b2Fixture*> _fixtures;
    /// Contact pairs this collider takes part in (indices into the system's table).
    std::vector<int> _pairs;
    int _staticSlot = -1;
    int _host = -1;  // without a body: which shared static body holds our shapes
    Vector2 _builtScale{1, 1};
    // Where the shapes were built: relative to the body's transform, or in the world
    // for a collider without a body.
    Vector2 _builtRelPos;
    float _builtRelRot = 0.0f;
};

}  // namespace engine
