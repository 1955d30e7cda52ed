/*
 * Registers SynergyUIState for reflection under GameState, with no members listed.
 */
#include "core/SynergyUIState.h"

#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(SynergyUIState, GameState) {}

}  // namespace kelvane
