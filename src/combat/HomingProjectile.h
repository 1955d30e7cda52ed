#pragma once
// Steers a projectile towards a random enemy, retargeting whenever it loses it. No
// speed cap: the mover's drag is the only brake.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace kelvane {

class MoveComponent2D;

class HomingProjectile : public engine::Behaviour {
public:
    engine::Ref<MoveComponent2D> moveComponent;
    /// World units per second squared.
    float acceleration = 0.0f;
    engine::Ref<engine::GameObject> _target;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    void PickTarget();
};

}  // namespace kelvane
