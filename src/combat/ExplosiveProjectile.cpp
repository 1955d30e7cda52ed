/*
 * Delays a projectile's full damage until it is disabled. Start registers the explosion template
 * with the pool, collisions use up piercing and then bounces, and the hit after that only
 * deactivates the object. OnDisable then takes an explosion from the pool and hands it the damage,
 * position and size, so other causes of a disable in play explode as well.
 */
#include "combat/ExplosiveProjectile.h"

#include <cmath>

#include "combat/Harmful.h"
#include "combat/Health.h"
#include "core/NotificationExtensions.h"
#include "enemies/ai/AIComponent.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collision2D.h"
#include "engine/platform/Application.h"
#include "engine/reflect/Reflect.h"
#include "frontend/audio/SoundEffectSO.h"
#include "fx/ExplosionShake2D.h"

namespace kelvane {

ENGINE_TYPE(ExplosiveProjectile, Projectile) {
    t.Field("explosionPrefab", &ExplosiveProjectile::explosionPrefab)
        .Field("cameraShaker", &ExplosiveProjectile::cameraShaker)
        .Field("soundFX", &ExplosiveProjectile::soundFX);
}

void ExplosiveProjectile::Start() {
    OP = ObjectPooler::SharedInstance;
    if (OP && explosionPrefab) {
        OP->AddObject(explosionPrefab->name, explosionPrefab.get(), 50, true);
        _initialized = true;
    }
    _isQuitting = false;
}

void ExplosiveProjectile::SetSize(float size) {
    _explosionSize = {size, size, 1.0f};
    Projectile::SetSize(size);
}

void ExplosiveProjectile::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!isLive()) return;
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    Health* health = other->GetComponent<Health>();
    if (!health) return;
    // Piercing is spent before bounces: with one of each, the first hit pierces, the second
    // bounces and the third explodes. At a damage of 7 the first two deal 3 each and the explosion
    // carries 7.
    if (piercing != 0) {
        health->HPChange(-contactDamage());
        --piercing;
    } else if (bounce != 0) {
        health->HPChange(-contactDamage());
        --bounce;
        BounceOffEnemy(other->GetComponent<AIComponent>());
    } else {
        // The explosion follows from the disable.
        gameObject()->SetActive(false);
    }
}

void ExplosiveProjectile::OnDisable() {
    // The scene changing or the game quitting takes objects down; that is no explosion.
    if (engine::Application::quitRequested() || engine::Runtime::Get().sceneLoadPending() || IsDestroying())
        _isQuitting = true;
    // _initialized is set in Start, so an object disabled before its Start has run places no
    // explosion.
    if (!_initialized || _isQuitting) return;
    ObjectPooler* pool = OP.get();
    engine::GameObject* tpl = explosionPrefab.get();
    if (!pool || !tpl) return;
    engine::GameObject* explosion = pool->GetPooledObject(tpl->name);
    if (!explosion) return;
    // Damage, position and scale are written before SetActive, because a pooled explosion may
    // still hold those of its last use and could touch something as soon as it is active.
    if (auto* harmful = explosion->GetComponent<Harmful>()) harmful->damageAmount = static_cast<int32_t>(std::floor(damage()));
    explosion->transform()->SetPosition(transform()->position());
    explosion->transform()->SetLocalScale(_explosionSize);
    explosion->SetActive(true);
    if (ExplosionShake2D* shaker = cameraShaker.get()) shaker->Shake();
    if (soundFX) soundFX->Play();
    if (!isSecondary) PostNotification(this, ProjExplodeEvent);
}

}  // namespace kelvane
