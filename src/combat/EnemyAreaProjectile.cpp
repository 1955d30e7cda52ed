/*
 * Flies an enemy's shot to a fixed point and puts the damage object there. TargetPos starts the
 * arc, the marker and the move together; the end of the move calls Land, which creates the harm
 * and destroys both marker and projectile.
 */
#include "combat/EnemyAreaProjectile.h"

#include "combat/AreaProjectile.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "frontend/audio/SoundEffectSO.h"

namespace kelvane {

ENGINE_TYPE(EnemyAreaProjectile, engine::Behaviour) {
    t.Field("lobTransform", &EnemyAreaProjectile::lobTransform)
        .Field("indicatorPrefab", &EnemyAreaProjectile::indicatorPrefab)
        .Field("damagePrefab", &EnemyAreaProjectile::damagePrefab)
        .Field("hitSFX", &EnemyAreaProjectile::hitSFX);
}

void EnemyAreaProjectile::TargetPos(engine::Vector3 pos, float duration) {
    AreaProjectile::Lob(lobTransform.get(), duration);
    if (engine::GameObject* tpl = indicatorPrefab.get()) _indicator = engine::Instantiate(tpl, pos, 0.0f);
    // The callback holds a Ref rather than a bare this, so if the projectile is destroyed in
    // flight the Ref is empty and nothing lands.
    engine::Ref<EnemyAreaProjectile> self = this;
    engine::Tween::move(gameObject(), pos, duration).setOnComplete([self] {
        if (EnemyAreaProjectile* p = self.get()) p->Land();
    });
}

void EnemyAreaProjectile::Land() {
    if (hitSFX) hitSFX->Play();
    // The marker may be gone (a scene effect cleared it): land where we are.
    engine::GameObject* marker = _indicator.get();
    // Read before the marker is destroyed below.
    const engine::Vector3 at = marker ? marker->transform()->position() : transform()->position();
    if (engine::GameObject* tpl = damagePrefab.get()) engine::Instantiate(tpl, at, 0.0f);
    if (marker) engine::Object::Destroy(marker);
    engine::Object::Destroy(gameObject());
}

}  // namespace kelvane
