/*
 * Registers OptionsState for reflection under GameState, with no members listed.
 */
#include "core/OptionsState.h"

#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(OptionsState, GameState) {}

}  // namespace kelvane
