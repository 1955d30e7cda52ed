/*
 * Sends trigger and collision contacts alike into Harm, which takes hit points from a target that
 * has a Health and then reports the contact. The player is looked up once in Start and serves
 * purely as the sender of the optional impact notification.
 */
#include "combat/HarmfulOnContact.h"

#include "combat/CombatPlayer.h"
#include "combat/Health.h"
#include "combat/Projectile.h"
#include "core/NotificationExtensions.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(HarmfulOnContact, Harmful) {
    t.Field("procOnHit", &HarmfulOnContact::procOnHit).Field("onHarm", &HarmfulOnContact::onHarm);
}

void HarmfulOnContact::Start() { player = CombatPlayerObject(); }

void HarmfulOnContact::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other) Harm(other->gameObject());
}

void HarmfulOnContact::OnCollisionEnter2D(const engine::Collision2D& collision) { Harm(collision.gameObject); }

void HarmfulOnContact::Harm(engine::GameObject* other) {
    if (!other) return;
    if (auto* health = other->GetComponent<Health>()) {
        // Negative because HPChange treats losses as below zero: a damageAmount of 3 becomes -3.
        health->HPChange(-damageAmount);
        onHarm.Invoke();
        PostNotification(this, HitNotification, other);
    }
    // With no player there is nobody whose on-hit effects could react.
    if (procOnHit && player) PostNotification(player.get(), Projectile::ImpactEvent, other);
}

}  // namespace kelvane
