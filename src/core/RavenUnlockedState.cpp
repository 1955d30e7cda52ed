/*
 * Registers RavenUnlockedState for reflection under GameState, with no members listed.
 */
#include "core/RavenUnlockedState.h"

#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(RavenUnlockedState, GameState) {}

}  // namespace kelvane
