/*
 * Registers ChestState for reflection under GameState, adding no fields.
 */
#include "core/ChestState.h"

#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(ChestState, GameState) {}

}  // namespace kelvane
