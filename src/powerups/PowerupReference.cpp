/*
 * Registers the powerup field with the engine's reflection under the name "powerup".
 */
#include "powerups/PowerupReference.h"

#include "engine/reflect/Reflect.h"
#include "powerups/Powerup.h"

namespace kelvane::PowerupSystem {

ENGINE_TYPE(PowerupReference, engine::Behaviour) { t.Field("powerup", &PowerupReference::powerup); }

}  // namespace kelvane::PowerupSystem
