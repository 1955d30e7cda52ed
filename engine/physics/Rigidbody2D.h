#pragma once
// A simulated body. Colliders on its object and on children without a body of their
// own become its shapes. Its pose is written to the Transform after every step, and a
// Transform moved by code teleports the body before the next one.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsSystem;
class Transform;

enum class RigidbodyType2D {
    Dynamic,    // moved by forces, velocities and contacts
    Kinematic,  // moved only by its velocity or MovePosition; pushes dynamic bodies
    Static,     // never moves
};

/// Axes the solver may not change (bit flags).
enum class RigidbodyConstraints2D {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezePositionXAndRotation = 5,
    FreezePositionYAndRotation = 6,
    FreezeAll = 7,
};

enum class CollisionDetectionMode2D {
    Discrete,    // checked at the end of each step; cheap, fast bodies may pass through thin walls
    Continuous,  // swept along the step so it cannot pass through other bodies
};

enum class ForceMode2D {
    Force,    // applied over the step, in mass × units per second²
    Impulse,  // an instant change of momentum
};

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    /// Off: the body and its colliders leave the simulation (contacts end).
    bool simulated = true;
    /// Mass in kilograms, whatever the shapes' sizes.
    float mass = 1.0f;
    /// Exponential slow-down of the velocity, per second.
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    /// Multiplier of Physics2D::gravity; top-down play wants none.
    float gravityScale = 0.0f;
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;
    CollisionDetectionMode2D collisionDetectionMode = CollisionDetectionMode2D::Discrete;

    ~Rigidbody2D() override;

    /// World position of the body (the Transform's until the body exists).
    Vector2 position() const;
    /// Teleports the body; the Transform follows after the next step.
    void SetPosition(Vector2 p);
    /// Rotation in degrees, counter-clockwise.
    float rotation() const;
    void SetRotation(float degrees);
    /// Linear velocity in world units per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    /// Angular velocity in degrees per second.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// Moves the body to p during the next step, colliding on the way (its own velocity
    /// is left as it was).
    void MovePosition(Vector2 p);
    /// Turns the body to the angle during the next step.
    void MoveRotation(float degrees);
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool freezeRotation() const;
    void SetFreezeRotation(bool freeze);

    bool IsAwake() const;
    void WakeUp();
    void Sleep();
    /// Colliders whose shapes sit on this body.
    int attachedColliderCount() const { return static_cast<int>(_colliders.size()); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    friend class Collider2D;
    // What the per-step loops read comes first; what a switch-off needs, last.
    b2Body* _body = nullptr;
    Transform* _transform = nullptr;  // ours for life; saves a hop in the per-step loops
    std::vector<Collider2D*> _colliders;
    // What the body was last given, to notice edits of the public fields.
    RigidbodyType2D _appliedType = RigidbodyType2D::Dynamic;
    bool _appliedSimulated = true;
    float _appliedMass = 1.0f, _appliedLinearDrag = 0.0f, _appliedAngularDrag = 0.05f, _appliedGravity = 0.0f;
    RigidbodyConstraints2D _appliedConstraints = RigidbodyConstraints2D::None;
    CollisionDetectionMode2D _appliedDetection = CollisionDetectionMode2D::Discrete;
    // MovePosition / MoveRotation for the next step.
    bool _hasMoveTarget = false, _hasRotateTarget = false;
    bool _moved = false;
    Vector2 _moveTarget;
    float _rotateTarget = 0.0f;
    Vector2 _savedVelocity;
    float _savedAngularVelocity = 0.0f;
    Vector2 _preStepPosition;
    // Pose last written to the Transform, and its draw depth.
    Vector2 _writtenPosition;
    float _writtenAngle = 0.0f;
    float _z = 0.0f;
    int _slot = -1;
    // Kept while inactive so a reactivated body carries on.
    Vector2 _velocity;
    float _angularVelocity = 0.0f;
};

}  // namespace engine
