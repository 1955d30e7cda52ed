/*
 * Posts Projectile::ImpactEvent with the player as sender and the object collided with as
 * argument, so observers of that event react; without a player nothing is posted.
 */
#include "combat/TriggerOnHitEffects.h"

#include "combat/CombatPlayer.h"
#include "combat/Projectile.h"
#include "core/NotificationExtensions.h"
#include "engine/physics/Collision2D.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(TriggerOnHitEffects, engine::Behaviour) {}

void TriggerOnHitEffects::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (engine::GameObject* player = CombatPlayerObject())
        PostNotification(player, Projectile::ImpactEvent, collision.gameObject);
}

}  // namespace kelvane
