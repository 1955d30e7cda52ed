/*
 * Trigger overlaps and collisions both lead to OnCollisionEnter2D, which damages the target's
 * Health, posts the kill, impact and tweak notifications, and then spends a pierce, spends a
 * bounce or deactivates the object. Velocity lives in the MoveComponent2D and facing in the body
 * and transform, so a change of course needs both SetVector and SetAngle. The per-shot values must
 * be set before each flight, since nothing here restores them.
 */
#include "combat/Projectile.h"

#include <cmath>

#include "combat/EnemyFinder.h"
#include "combat/Health.h"
#include "combat/Knockback.h"
#include "core/NotificationExtensions.h"
#include "enemies/ai/AIComponent.h"
#include "enemies/movement/MoveComponent2D.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/TrailRenderer.h"

namespace kelvane {

ENGINE_TYPE(Projectile, engine::Behaviour) {
    t.Field("rb", &Projectile::rb)
        .Field("kb", &Projectile::kb)
        .Field("move", &Projectile::move)
        .Field("trail", &Projectile::trail)
        .Field("dontRotateOnBounce", &Projectile::dontRotateOnBounce);
}

namespace {
constexpr float kRadToDeg = 57.29578f;
}

void Projectile::Awake() {
    // Templates name their parts; objects built in code find them on themselves.
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
    if (!kb) kb = GetComponent<Knockback>();
    if (!move) move = GetComponent<MoveComponent2D>();
    if (!trail) trail = GetComponentInChildren<engine::TrailRenderer>(true);
}

// Floor rather than truncation: 2.9 is stored as 2, and -0.5 as -1.
void Projectile::SetDamage(float value) { _damage = static_cast<int32_t>(std::floor(value)); }

void Projectile::SetSize(float size) {
    transform()->SetLocalScale({size, size, size});
    if (engine::TrailRenderer* t = trail.get()) t->widthMultiplier = size;
}

void Projectile::SetKnockback(float force) {
    if (Knockback* k = kb.get()) k->knockbackForce = force;
}

void Projectile::SetAngle(float degrees) {
    // The object too, so its facing is right before the body's next step writes it back.
    transform()->SetRotation(degrees);
    if (engine::Rigidbody2D* body = rb.get()) body->SetRotation(degrees);
}

void Projectile::ApplySize(float size) { SetSize(engine::Mathf::Clamp(size, 0.0f, 5.0f)); }

engine::Vector2 Projectile::vector() const {
    MoveComponent2D* m = move.get();
    return m ? m->vector() : engine::Vector2{};
}

// Without a mover this does nothing and vector() reads as zero.
void Projectile::SetVector(engine::Vector2 value) {
    if (MoveComponent2D* m = move.get()) m->SetVector(value);
}

float Projectile::Facing() const {
    if (engine::Rigidbody2D* body = rb.get()) return body->rotation();
    return transform()->rotation();
}

void Projectile::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    engine::Collision2D contact;
    contact.gameObject = other->gameObject();
    contact.transform = other->transform();
    contact.collider = other;
    contact.rigidbody = other->attachedRigidbody();
    // Goes through the virtual handler, so a subclass that overrides OnCollisionEnter2D receives
    // trigger hits as well.
    OnCollisionEnter2D(contact);
}

void Projectile::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // An earlier contact of the same step may already have ended it.
    if (!isLive()) return;
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    Health* health = other->GetComponent<Health>();
    if (!health) return;
    // Read before the damage is dealt, because TakeDamage can change the answer.
    const bool wasAlive = !health->isDead();
    // Uses the stored integer, not the virtual damage(), so overriding damage() alone does not
    // alter the hit.
    health->TakeDamage(DamageType::Bullet, _damage, 1.0f);
    // Only this hit's kill counts, not a target that was dead already.
    if (wasAlive && health->isDead()) PostNotification(this, KillEvent);
    // Sent in the owner's name, which is what lets PlayerHitObserver pick out the player's shots
    // by sender. The target may already be dead when handlers run.
    PostNotification(owner.get(), ImpactEvent, other);
    // Posted before the counters are read, so a handler that changes piercing or bounce affects
    // this very hit.
    PostNotification(this, TweakPierceBounce);
    // Pierces are spent before bounces: with piercing 1 and bounce 1, the first hit passes
    // through, the second bounces and the third ends the shot.
    if (piercing != 0) {
        --piercing;
    } else if (bounce != 0) {
        --bounce;
        BounceOffEnemy(other->GetComponent<AIComponent>());
    } else {
        gameObject()->SetActive(false);
    }
}

void Projectile::BounceOffEnemy(AIComponent* enemy) {
    // Goes out before the velocity is read, so a speed changed by a handler carries into the
    // bounce.
    PostNotification(this, BounceEvent, enemy ? enemy->gameObject() : nullptr);
    const engine::Vector2 v = vector();
    const float speed = v.magnitude();
    if (enemy) {
        const engine::Vector2 from = enemy->transform()->position();
        if (engine::GameObject* next = EnemyFinder::GetClosestEnemy(from, enemy)) {
            const engine::Vector2 to = next->transform()->position();
            // Only the direction changes: a velocity of (6, 8) has speed 10, so an enemy straight
            // above gives (0, 10) and an angle of 90 degrees.
            const engine::Vector2 nv = (to - from).normalized() * speed;
            SetVector(nv);
            if (!dontRotateOnBounce) SetAngle(std::atan2(nv.y, nv.x) * kRadToDeg);
            return;
        }
    }
    // Nobody to bounce to: the facing axis mirrored about the velocity, then a random
    // turn of up to 45 degrees either way.
    const float f = Facing() * engine::Mathf::Deg2Rad;
    const engine::Vector2 r{std::cos(f), std::sin(f)};
    engine::Vector2 nv = (r - v * (2.0f * engine::Vector2::Dot(r, v))).normalized() * speed;
    nv = nv.Rotated(static_cast<float>(engine::Random::Range(-45, 45))).normalized() * speed;
    SetVector(nv);
    // dontRotateOnBounce is not consulted on this path; the facing follows the new velocity.
    SetAngle(std::atan2(nv.y, nv.x) * kRadToDeg);
}

}  // namespace kelvane
