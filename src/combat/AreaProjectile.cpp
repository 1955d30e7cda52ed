/*
 * Moves an object to a point with one tween while a second tween raises and lowers a child to draw
 * the arc. Landing is the completion of the move: listeners run first, then the object is
 * deactivated.
 */
#include "combat/AreaProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"

namespace kelvane {

ENGINE_TYPE(AreaProjectile, engine::Behaviour) {
    t.Field("lobTransform", &AreaProjectile::lobTransform).Field("onTargetReached", &AreaProjectile::onTargetReached);
}

void AreaProjectile::Lob(engine::Transform* lob, float duration) {
    if (!lob) return;
    // Each leg takes half the duration, so a 2 second flight rises for 1 second and falls for 1.
    engine::Tween::moveLocalAxis(lob->gameObject(), 1, 2.0f, duration * 0.5f)
        .setLoopPingPong(1)
        .setEase(engine::Ease::OutCubic);
    lob->SetLocalRotation(engine::Random::Range(0.0f, 360.0f));
}

void AreaProjectile::TargetPos(engine::Vector3 pos, float duration) {
    Lob(lobTransform.get(), duration);
    engine::Ref<AreaProjectile> self = this;
    // The callback holds a Ref, so a projectile destroyed in flight lands without effect.
    engine::Tween::move(gameObject(), pos, duration).setOnComplete([self] {
        AreaProjectile* p = self.get();
        if (!p) return;
        p->onTargetReached.Invoke();
        p->gameObject()->SetActive(false);
    });
}

}  // namespace kelvane
