/*
 * Registers the Hastur unlock state for reflection under CharacterUnlockedState.
 */
#include "core/run/HasturUnlockedState.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"

namespace kelvane {

ENGINE_TYPE(HasturUnlockedState, CharacterUnlockedState) {}

}  // namespace kelvane
