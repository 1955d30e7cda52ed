#pragma once
// The velocity of a moving actor (enemy, projectile, pickup). MoveSystem2D moves every
// registered mover through its body each physics step, with exponential drag.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Rigidbody2D;
}

namespace kelvane {

class MoveComponent2D : public engine::Behaviour {
public:
    /// Velocity in world units per second.
    engine::Vector2 _vector;
    /// The velocity before its most recent change.
    engine::Vector2 vectorLastFrame;
    /// Exponential decay rate of the speed, per second.
    float drag = 0.0f;
    /// Moved by position each physics step; the object's own body when not set.
    engine::Ref<engine::Rigidbody2D> Rb;
    /// Knockback does not push it.
    bool knockbackImmune = false;
    /// Face the direction of travel, flipped vertically when moving left.
    bool rotateTowardsMove = false;

    engine::Vector2 vector() const { return _vector; }
    /// Stores the old velocity in vectorLastFrame, then the new one.
    void SetVector(engine::Vector2 value) {
        vectorLastFrame = _vector;
        _vector = value;
    }

    void Awake() override;
    void Start() override;
    /// Stops dead: no velocity of its own and none left on the body.
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace kelvane
