/*
 * Registers RaduvHaloState for reflection under GameState, with no members listed.
 */
#include "core/RaduvHaloState.h"

#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(RaduvHaloState, GameState) {}

}  // namespace kelvane
