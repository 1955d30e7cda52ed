/*
 * Registers the abstract levelled slot with reflection, adding no fields itself.
 */
#include "meta/TieredUnlockable.h"

#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(TieredUnlockable, engine::Behaviour) {}

}  // namespace kelvane
