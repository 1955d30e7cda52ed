/*
 * Passes a component's motion calls on to its Box2D body while it has one, and falls back to the
 * Transform or to stored fields while it has none. Enabling asks the physics system for the body;
 * disabling gives it up, and so does destruction if the body is still there. Poses, velocities and
 * impulses reach the body at once, while MovePosition and MoveRotation only record a target and
 * forces wait on the body for the step. Callers deal in degrees and Box2D in radians, so angles
 * are converted where they cross.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_ENUM(RigidbodyType2D, {{"Dynamic", RigidbodyType2D::Dynamic},
                              {"Kinematic", RigidbodyType2D::Kinematic},
                              {"Static", RigidbodyType2D::Static}});
ENGINE_ENUM(RigidbodyConstraints2D, {{"None", RigidbodyConstraints2D::None},
                                     {"FreezePositionX", RigidbodyConstraints2D::FreezePositionX},
                                     {"FreezePositionY", RigidbodyConstraints2D::FreezePositionY},
                                     {"FreezePosition", RigidbodyConstraints2D::FreezePosition},
                                     {"FreezeRotation", RigidbodyConstraints2D::FreezeRotation},
                                     {"FreezePositionXAndRotation", RigidbodyConstraints2D::FreezePositionXAndRotation},
                                     {"FreezePositionYAndRotation", RigidbodyConstraints2D::FreezePositionYAndRotation},
                                     {"FreezeAll", RigidbodyConstraints2D::FreezeAll}});
ENGINE_ENUM(CollisionDetectionMode2D, {{"Discrete", CollisionDetectionMode2D::Discrete},
                                       {"Continuous", CollisionDetectionMode2D::Continuous}});

// Mass and both drags have a lower bound of 0. gravityScale has none, since a negative scale is
// meaningful: it makes the body rise against gravity.
ENGINE_TYPE(Rigidbody2D, engine::Component) {
    t.Field("bodyType", &Rigidbody2D::bodyType)
        .Field("simulated", &Rigidbody2D::simulated)
        .Field("mass", &Rigidbody2D::mass, FieldRange::AtLeast(0))
        .Field("linearDrag", &Rigidbody2D::linearDrag, FieldRange::AtLeast(0))
        .Field("angularDrag", &Rigidbody2D::angularDrag, FieldRange::AtLeast(0))
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("constraints", &Rigidbody2D::constraints)
        .Field("collisionDetectionMode", &Rigidbody2D::collisionDetectionMode);
}

namespace {
b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (_body) PhysicsSystem::Get().DisableBody(this);  // freed without being switched off
}

void Rigidbody2D::OnEnable() { PhysicsSystem::Get().EnableBody(this); }

void Rigidbody2D::OnDisable() { PhysicsSystem::Get().DisableBody(this); }

// Prefers the body's pose because SetPosition moves only the body when there is one, so the
// Transform can lag behind it until the step writes poses back.
Vector2 Rigidbody2D::position() const {
    if (_body) return {_body->GetPosition().x, _body->GetPosition().y};
    return transform() ? Vector2(transform()->position()) : Vector2{};
}

void Rigidbody2D::SetPosition(Vector2 p) {
    if (!_body) {
        // A Vector2 carries no depth, so the Transform's own z is handed back unchanged.
        if (transform()) transform()->SetPosition({p.x, p.y, transform()->position().z});
        return;
    }
    // SetTransform takes position and angle together; the current angle goes back in so that only
    // the position changes.
    _body->SetTransform(ToB2(p), _body->GetAngle());
    // Box2D does not wake a body that is placed. Without this a sleeping one would hang at its new
    // spot instead of falling.
    if (_body->GetType() != b2_staticBody) _body->SetAwake(true);
}

float Rigidbody2D::rotation() const {
    if (_body) return _body->GetAngle() * Mathf::Rad2Deg;
    return transform() ? transform()->rotation() : 0.0f;
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!_body) {
        if (transform()) transform()->SetRotation(degrees);
        return;
    }
    _body->SetTransform(_body->GetPosition(), degrees * Mathf::Deg2Rad);
    if (_body->GetType() != b2_staticBody) _body->SetAwake(true);
}

Vector2 Rigidbody2D::velocity() const {
    if (_body) return {_body->GetLinearVelocity().x, _body->GetLinearVelocity().y};
    return _velocity;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (!_body) {
        _velocity = v;
        return;
    }
    // Static bodies do not move, so the call is dropped and nothing is stored for later.
    if (_body->GetType() == b2_staticBody) return;
    _body->SetLinearVelocity(ToB2(v));
    // A velocity set while a MovePosition is pending is the one to keep after it.
    if (_moved || _hasMoveTarget) _savedVelocity = v;
}

float Rigidbody2D::angularVelocity() const {
    if (_body) return _body->GetAngularVelocity() * Mathf::Rad2Deg;
    return _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!_body) {
        _angularVelocity = degreesPerSecond;
        return;
    }
    if (_body->GetType() == b2_staticBody) return;
    _body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
    // Saved in radians, the body's unit, unlike _angularVelocity, which holds degrees: 90 is saved
    // as about 1.57.
    if (_moved || _hasRotateTarget) _savedAngularVelocity = degreesPerSecond * Mathf::Deg2Rad;
}

// Without a body the request is lost, not kept for later. A second call before the target is used
// replaces the first.
void Rigidbody2D::MovePosition(Vector2 p) {
    if (!_body || bodyType == RigidbodyType2D::Static) return;
    _moveTarget = p;
    _hasMoveTarget = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!_body || bodyType == RigidbodyType2D::Static) return;
    _rotateTarget = degrees;
    _hasRotateTarget = true;
}

// An impulse changes velocity at once, a force only over the step. On a body of mass 2, an impulse
// of 4 adds 2 to the speed immediately; a force of 4 over a 0.02 s step adds 0.04, before drag.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!_body || _body->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse) {
        _body->ApplyLinearImpulseToCenter(ToB2(force), true);
        return;
    }
    _body->ApplyForceToCenter(ToB2(force), true);
    // Only the force path reports itself, as an impulse leaves nothing waiting on the body.
    PhysicsSystem::Get().NoteForce();
}

// Works as AddForce does, with rotational inertia in place of mass. A body whose rotation is fixed
// in Box2D does not turn from either mode.
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!_body || _body->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse) {
        _body->ApplyAngularImpulse(torque, true);
        return;
    }
    _body->ApplyTorque(torque, true);
    PhysicsSystem::Get().NoteForce();
}

bool Rigidbody2D::freezeRotation() const {
    return (static_cast<int>(constraints) & static_cast<int>(RigidbodyConstraints2D::FreezeRotation)) != 0;
}

// Clears the rotation bit before setting it again if asked, so position freezes survive. Only the
// field changes here; the body follows when the physics system applies edited fields.
void Rigidbody2D::SetFreezeRotation(bool freeze) {
    int bits = static_cast<int>(constraints) & ~static_cast<int>(RigidbodyConstraints2D::FreezeRotation);
    if (freeze) bits |= static_cast<int>(RigidbodyConstraints2D::FreezeRotation);
    constraints = static_cast<RigidbodyConstraints2D>(bits);
}

bool Rigidbody2D::IsAwake() const { return _body && _body->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (_body) _body->SetAwake(true);
}

// Putting a Box2D body to sleep also zeroes its velocities and drops waiting forces, so a later
// WakeUp does not resume the old motion.
void Rigidbody2D::Sleep() {
    if (_body) _body->SetAwake(false);
}

}  // namespace engine
