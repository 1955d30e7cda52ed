#pragma once
// What collision callbacks receive. The physics system fills these from scratch
// buffers for each call: transient, copy what you need rather than keep a reference.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

/// One point where two colliders touch.
struct ContactPoint2D {
    /// World position, midway between the two surfaces.
    Vector2 point;
    /// Unit normal pointing from the other collider towards this one.
    Vector2 normal;
    /// Distance between the surfaces in world units; negative while they overlap.
    float separation = 0.0f;
    /// The other collider.
    Collider2D* collider = nullptr;
    /// This object's collider.
    Collider2D* otherCollider = nullptr;
};

/// A collision between this object's collider and another one.
struct Collision2D {
    /// The other object, its transform, collider and body (null when it is static).
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    /// This object's collider and body.
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    /// Velocity of the other body relative to this one, in world units per second; for
    /// an enter, the velocities just before the step resolved the impact.
    Vector2 relativeVelocity;
    /// Points where the shapes touch; empty on exit.
    std::vector<ContactPoint2D> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    /// The i-th contact point; a default point when i is out of range.
    ContactPoint2D GetContact(int i) const {
        return i >= 0 && i < contactCount() ? contacts[static_cast<size_t>(i)] : ContactPoint2D{};
    }
};

}  // namespace engine
