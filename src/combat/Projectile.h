#pragma once
// A pooled shot. When its collision with something that has Health begins it deals its
// damage, announces the hit, then pierces, bounces to the next enemy or ends (goes back
// to its pool). Always spawned through ProjectileFactory, which resets every per-shot value.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Rigidbody2D;
class TrailRenderer;
}  // namespace engine

namespace kelvane {

class AIComponent;
class Knockback;
class MoveComponent2D;

class Projectile : public engine::Behaviour {
public:
    static inline const std::string ImpactEvent = "Projectile.ImpactEvent";
    static inline const std::string KillEvent = "Projectile.KillEvent";
    static inline const std::string TweakPierceBounce = "Projectile.TweakPierceBounce";
    static inline const std::string BounceEvent = "Projectile.BounceEvent";

    /// Its rotation (degrees) is the projectile's facing.
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<Knockback> kb;
    /// Holds the velocity.
    engine::Ref<MoveComponent2D> move;
    /// Its width follows the size; may be unset.
    engine::Ref<engine::TrailRenderer> trail;
    /// Bounces left.
    int32_t bounce = 0;
    /// Pierces left.
    int32_t piercing = 0;
    /// Keep the facing when bouncing to a new enemy.
    bool dontRotateOnBounce = false;
    /// Fired by another effect: no explosion notification, no spawn-on-end object.
    bool isSecondary = false;
    engine::Ref<engine::GameObject> owner;
    /// Damage per hit.
    int32_t _damage = 0;

    virtual float damage() const { return static_cast<float>(_damage); }
    /// Stores the floor of value.
    virtual void SetDamage(float value);
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    /// Bullets are usually triggers, so a pierce passes through instead of shoving the
    /// enemy ahead of it; their overlaps count as hits the same way.
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    /// Scales the object (and its trail's width) uniformly.
    virtual void SetSize(float size);

    /// The knockback force of the next hits.
    void SetKnockback(float force);
    /// Facing in degrees, counter-clockwise.
    void SetAngle(float degrees);
    /// The size property: clamps to [0, 5], then SetSize.
    void ApplySize(float size);
    /// The movement vector, world units per second.
    engine::Vector2 vector() const;
    void SetVector(engine::Vector2 value);

    /// Heads for the enemy closest to the one just hit, or reflects off it when there is none.
    void BounceOffEnemy(AIComponent* enemy);

    void Awake() override;

protected:
    /// Facing in degrees: the body's rotation, or the object's while it has no body.
    float Facing() const;
};

}  // namespace kelvane
