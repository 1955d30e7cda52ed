/*
 * Deals a fixed amount of extra damage to an enemy the player has hit.
 */
#include "combat/FlatDamageUp.h"

#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(FlatDamageUp, PlayerHitObserver) { t.Field("damage", &FlatDamageUp::damage); }

void FlatDamageUp::OnEnemyHit(engine::GameObject*, Health* health) { health->HPChange(-damage); }

}  // namespace kelvane
