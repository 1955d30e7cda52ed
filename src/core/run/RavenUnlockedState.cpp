/*
 * Registers the state with reflection; its overrides are inline in the header.
 */
#include "core/run/RavenUnlockedState.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"

namespace kelvane {

ENGINE_TYPE(RavenUnlockedState, CharacterUnlockedState) {}

}  // namespace kelvane
