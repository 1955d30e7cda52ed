/*
 * Turns the start of a contact into a burn, freeze, curse or damage. Collision and trigger
 * callbacks both check that there is another object and that the component is live, then hand over
 * to Contact, where each behaviour decides what to do. FreezeOrHarm derives from Harmful instead
 * of StatusContact, so it repeats that forwarding. The statuses are applied through shared burn,
 * freeze and curse systems, and a status whose system is absent is skipped.
 */
#include "combat/elements/StatusOnContact.h"

#include <cmath>

#include "combat/Health.h"
#include "combat/elements/BurnSystem.h"
#include "combat/elements/CurseSystem.h"
#include "combat/elements/FreezeSystem.h"
#include "combat/elements/StatusVisual.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/reflect/Reflect.h"
#include "player/Gun.h"
#include "player/PlayerController.h"

namespace kelvane {

ENGINE_TYPE(StatusContact, engine::Behaviour) {}
ENGINE_TYPE(BurnOnCollision, StatusContact) {
    t.Field("hitTag", &BurnOnCollision::hitTag).Field("burnDamage", &BurnOnCollision::burnDamage);
}
ENGINE_TYPE(FreezeOnCollision, StatusContact) { t.Field("hitTag", &FreezeOnCollision::hitTag); }
ENGINE_TYPE(CurseOnCollision, StatusContact) {}
ENGINE_TYPE(FreezeOrHarm, Harmful) {
    t.Field("hitTag", &FreezeOrHarm::hitTag);
}
ENGINE_TYPE(CurseAndHarmOnContact, StatusContact) { t.Field("multiplier", &CurseAndHarmOnContact::multiplier); }

void StatusContact::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject && isLive()) Contact(collision.gameObject);
}

void StatusContact::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && isLive()) Contact(other->gameObject());
}

void BurnOnCollision::Contact(engine::GameObject* other) {
    // Substring match, so a hitTag of "Enemy" also accepts "EnemyFlying".
    if (other->tag.find(hitTag) == std::string::npos) return;
    if (BurnSystem* b = BurnSystem::SharedInstance.get()) b->Burn(other, burnDamage);
}

void FreezeOnCollision::Contact(engine::GameObject* other) {
    if (other->tag.find(hitTag) == std::string::npos) return;
    if (FreezeSystem* f = FreezeSystem::SharedInstance.get()) f->Freeze(other);
}

void CurseOnCollision::Start() { CS = CurseSystem::Instance; }

void CurseOnCollision::Contact(engine::GameObject* other) {
    // Prefers the system cached in Start and falls back to the current instance when that Ref is
    // empty, so one that appears later still works.
    if (CurseSystem* c = CS ? CS.get() : CurseSystem::Instance.get()) c->Curse(other);
}

void FreezeOrHarm::Start() { freezeSys = FreezeSystem::SharedInstance; }

void FreezeOrHarm::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject && isLive()) Contact(collision.gameObject);
}

void FreezeOrHarm::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && isLive()) Contact(other->gameObject());
}

void FreezeOrHarm::Contact(engine::GameObject* other) {
    if (other->tag.find(hitTag) == std::string::npos) return;
    FreezeSystem* f = freezeSys ? freezeSys.get() : FreezeSystem::SharedInstance.get();
    if (!f) return;
    // The state is read before anything changes, so one contact either freezes or harms, never
    // both. The harming branch does not renew the freeze.
    if (!f->IsFrozen(other)) {
        f->Freeze(other);
    } else if (Health* h = other->GetComponent<Health>()) {
        h->TakeDamage(DamageType::None, damageAmount, 1.0f);
    }
}

void CurseAndHarmOnContact::Start() {
    CS = CurseSystem::Instance;
    if (!player) player = Player::PlayerController::Instance;
    if (!playerGun && player) playerGun = player->gun;
}

void CurseAndHarmOnContact::Contact(engine::GameObject* other) {
    // The curse is requested before the damage, so damage listeners that test for a curse can find
    // it on this same hit.
    if (CurseSystem* c = CS ? CS.get() : CurseSystem::Instance.get()) c->Curse(other);
    Health* h = other->GetComponent<Health>();
    if (!h) return;
    const float gunDamage = playerGun ? playerGun->damage() : 0.0f;
    // A multiplier of 0.5 and gun damage of 15 give 7.5, floored to 7. Without a gun, TakeDamage
    // is still called with 0.
    h->TakeDamage(DamageType::Bullet, static_cast<int32_t>(std::floor(multiplier * gunDamage)), 1.0f);
}

}  // namespace kelvane
