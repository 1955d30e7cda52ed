#pragma once
// A camera jolt for explosions: half a second of rattle with the set strengths.
#include "engine/core/Component.h"

namespace kelvane {

class ExplosionShake2D : public engine::Behaviour {
public:
    /// World units.
    float positionStrength = 0.0f;
    /// Degrees.
    float rotationStrength = 0.0f;

    void Shake();
};

}  // namespace kelvane
