/*
 * Registers DevilDealState for reflection under GameState, adding no fields.
 */
#include "core/DevilDealState.h"

#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(DevilDealState, GameState) {}

}  // namespace kelvane
