/*
 * Puts the shared clock back to its starting values, leaving fixedDeltaTime and maximumDeltaTime
 * as configured.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    timeScale = 1.0f;
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    time = 0.0;
    unscaledTime = 0.0;
    fixedTime = 0.0;
    frameCount = 0;
    inFixedTimeStep = false;
}

}  // namespace engine
