#pragma once
// A short camera swing for hits on the player: a spring of 5 bounces at 25 Hz with the
// set strengths.
#include "engine/core/Component.h"

namespace kelvane {

class ShortShake2D : public engine::Behaviour {
public:
    /// World units.
    float positionStrength = 0.0f;
    /// Degrees.
    float rotationStrength = 0.0f;

    void Shake();
};

}  // namespace kelvane
