#pragma once
// The camera-shake service. Shakes add an offset and a tilt to the main camera at
// draw time only, so gameplay positions and aiming never see them. Shakes run on
// real time, so a pause that starts mid-shake does not freeze the view askew.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {

class CameraShake {
public:
    /// Global switch (the "CameraShake" option); off stops running shakes too.
    static void SetEnabled(bool on);
    static bool enabled();
    /// Scale of every shake's offset and tilt, 0..1 (out-of-range values are clamped);
    /// an accessibility choice that keeps shakes but gentler.
    static void SetStrength(float factor);
    static float strength();

    /// Explosion-style shake: a jolt in a random direction that rattles and dies out
    /// over duration seconds. Strengths in world units and degrees.
    static void ShakeExplosion2D(float positionStrength, float rotationStrength, float duration = 0.5f);
    /// Short shake: a spring that swings `bounces` times at `frequency` Hz, fading linearly.
    static void ShakeShort2D(float positionStrength, float rotationStrength, float frequency = 25.0f, int bounces = 5);

    /// Advances the running shakes (the render system calls it once per frame).
    static void Update(float unscaledDt);
    /// Sum of the running shakes.
    static Vector2 offset();
    static float rotation();
    static int activeCount();
    static void StopAll();
    /// Seeds the directions chosen by new shakes (deterministic runs and tests).
    static void Seed(uint64_t seed);
};

}  // namespace engine
