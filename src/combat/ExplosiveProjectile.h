#pragma once
// A projectile that ends in an explosion: its hits only scratch (half damage, no
// notifications) while it pierces or bounces, and the explosion, placed when it is
// disabled, carries its full damage.
#include <cmath>
#include <string>

#include "combat/pools/ObjectPooler.h"
#include "combat/Projectile.h"
#include "engine/core/Math.h"

namespace kelvane {

class ExplosionShake2D;
class SoundEffectSO;

class ExplosiveProjectile : public Projectile {
public:
    static inline const std::string ProjExplodeEvent = "ExplosiveProjectile.ProjExplodeEvent";

    /// Explosion template carrying a Harmful; pooled with 50 copies.
    engine::Ref<engine::GameObject> explosionPrefab;
    engine::Ref<ExplosionShake2D> cameraShaker;
    SoundEffectSO* soundFX = nullptr;
    /// Set once the explosion pool is registered.
    bool _initialized = false;
    /// Set while the application quits or the scene changes: tearing down explodes nothing.
    bool _isQuitting = false;
    /// (size, size, 1), written by SetSize.
    engine::Vector3 _explosionSize{1, 1, 1};
    engine::Ref<ObjectPooler> OP;

    /// floor(damage × 0.5): what a hit deals while it flies on.
    int32_t contactDamage() const { return static_cast<int32_t>(std::floor(damage() * 0.5f)); }

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void SetSize(float size) override;

    void Start() override;
    void OnDisable() override;
};

}  // namespace kelvane
