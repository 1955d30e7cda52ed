/*
 * Registers PowerupMenuState for reflection under GameState, with no members listed.
 */
#include "core/PowerupMenuState.h"

#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(PowerupMenuState, GameState) {}

}  // namespace kelvane
