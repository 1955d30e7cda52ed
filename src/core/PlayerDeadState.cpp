/*
 * Registers PlayerDeadState for reflection under GameState, with no members listed.
 */
#include "core/PlayerDeadState.h"

#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(PlayerDeadState, GameState) {}

}  // namespace kelvane
