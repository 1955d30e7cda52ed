/*
 * Triggers a camera shake from two configured strengths and a fixed 0.5 duration. Shake is
 * registered by name alongside the fields and keeps no state between calls.
 */
#include "fx/ExplosionShake2D.h"

#include "engine/reflect/Reflect.h"
#include "engine/render/CameraShake.h"

namespace kelvane {

ENGINE_TYPE(ExplosionShake2D, engine::Behaviour) {
    t.Field("positionStrength", &ExplosionShake2D::positionStrength)
        .Field("rotationStrength", &ExplosionShake2D::rotationStrength)
        .Method("Shake", &ExplosionShake2D::Shake);
}

void ExplosionShake2D::Shake() { engine::CameraShake::ShakeExplosion2D(positionStrength, rotationStrength, 0.5f); }

}  // namespace kelvane
