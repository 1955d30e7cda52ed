/*
 * Registers the state with reflection; its overrides are inline in the header.
 */
#include "core/run/TransitionToTitleState.h"

#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(TransitionToTitleState, LeaveRunState) {}

}  // namespace kelvane
