/*
 * Registers HasturUnlockedState for reflection under GameState, adding no fields.
 */
#include "core/HasturUnlockedState.h"

#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(HasturUnlockedState, GameState) {}

}  // namespace kelvane
