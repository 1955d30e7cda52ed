/*
 * Registers KillEnemiesState for reflection under GameState, adding no fields.
 */
#include "core/KillEnemiesState.h"

#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(KillEnemiesState, GameState) {}

}  // namespace kelvane
