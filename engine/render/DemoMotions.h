#pragma once
// Two small behaviours for sample scenes (the look-book): something that circles,
// so trails have a path to draw, and a periodic camera shake.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Circles the position it woke at.
class Orbit : public Behaviour {
public:
    float radius = 1.0f;
    /// Degrees per second, counter-clockwise.
    float degreesPerSecond = 180.0f;
    void Awake() override;
    void Update() override;

private:
    Vector3 _centre;
    float _angle = 0;
};

/// Asks for an explosion-style shake after `delay` seconds and then every `period`.
class CameraShakeEmitter : public Behaviour {
public:
    float positionStrength = 0.3f;
    float rotationStrength = 3.0f;
    float duration = 0.5f;
    float delay = 0.2f;
    /// Seconds between shakes; 0 shakes once.
    float period = 2.0f;
    void Start() override;
};

}  // namespace engine
