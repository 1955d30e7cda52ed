/*
 * Registers GunEvoMenuState for reflection under GameState, adding no fields.
 */
#include "core/GunEvoMenuState.h"

#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(GunEvoMenuState, GameState) {}

}  // namespace kelvane
