/*
 * Registers the shared clock values and timing settings with the reset registry, so that a full
 * runtime reset covers them all.
 */
#include "engine/core/Time.h"

#include "engine/core/ResetRegistry.h"

namespace engine {

ENGINE_RESET(Time, timeScale);
ENGINE_RESET(Time, deltaTime);
ENGINE_RESET(Time, unscaledDeltaTime);
ENGINE_RESET(Time, time);
ENGINE_RESET(Time, unscaledTime);
ENGINE_RESET(Time, fixedDeltaTime);
ENGINE_RESET(Time, fixedTime);
ENGINE_RESET(Time, frameCount);
ENGINE_RESET(Time, maximumDeltaTime);
ENGINE_RESET(Time, inFixedTimeStep);

}  // namespace engine
