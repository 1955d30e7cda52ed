#pragma once
// Accelerates a mover towards the player each physics step, with no speed cap (its
// drag limits it): homing missiles and the like.
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace kelvane {

class MoveComponent2D;

class HomeTowardsPlayer : public engine::Behaviour {
public:
    engine::Ref<MoveComponent2D> moveComponent;
    /// World units per second squared.
    float acceleration = 0.0f;
    /// The object tagged "Player", taken on the first frame.
    engine::Ref<engine::Transform> playerTransform;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace kelvane
