/*
 * Registers PauseState for reflection under GameState, with no members listed.
 */
#include "core/PauseState.h"

#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(PauseState, GameState) {}

}  // namespace kelvane
