/*
 * Registers TransitionToRetryState for reflection under GameState, with no members listed.
 */
#include "core/TransitionToRetryState.h"

#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(TransitionToRetryState, GameState) {}

}  // namespace kelvane
