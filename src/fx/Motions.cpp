/*
 * Two small components that write their own transform, one every frame and one each time it is
 * enabled.
 */
#include "fx/Motions.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(Spinning, engine::Behaviour) { t.Field("spin", &Spinning::spin); }
ENGINE_TYPE(SetRotationToOnEnable, engine::Behaviour) { t.Field("targetTransform", &SetRotationToOnEnable::targetTransform); }

void Spinning::Update() {
    // Scaled by frame time, so a z of 90 turns 1.8 degrees in a 0.02 s frame. Only z is applied.
    if (spin.z != 0.0f) transform()->Rotate(spin.z * engine::Time::deltaTime);
}

void SetRotationToOnEnable::OnEnable() {
    if (engine::Transform* target = targetTransform.get()) transform()->SetRotation(target->rotation());
}

}  // namespace kelvane
