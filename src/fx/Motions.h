#pragma once
// Untweened motions: a steady spin, and taking another object's rotation when enabled.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace kelvane {

/// Turns each frame by spin: the view-axis part (z) in degrees per second, the other
/// two per frame. On our flat board only the view axis shows.
class Spinning : public engine::Behaviour {
public:
    engine::Vector3 spin{0, 0, 0};

    void Update() override;
};

/// Copies the rotation of targetTransform when enabled.
class SetRotationToOnEnable : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> targetTransform;

    void OnEnable() override;
};

}  // namespace kelvane
