/*
 * Shake hands the two set strengths to the engine's camera shake; the frequency and bounce count
 * are fixed here for every instance.
 */
#include "fx/ShortShake2D.h"

#include "engine/reflect/Reflect.h"
#include "engine/render/CameraShake.h"

namespace kelvane {

ENGINE_TYPE(ShortShake2D, engine::Behaviour) {
    t.Field("positionStrength", &ShortShake2D::positionStrength)
        .Field("rotationStrength", &ShortShake2D::rotationStrength)
        .Method("Shake", &ShortShake2D::Shake);
}

void ShortShake2D::Shake() { engine::CameraShake::ShakeShort2D(positionStrength, rotationStrength, 25.0f, 5); }

}  // namespace kelvane
