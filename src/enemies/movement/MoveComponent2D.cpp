/*
 * Ties a mover to MoveSystem2D from its first start until destruction, and clears its motion on
 * each disable so that a pooled object does not resume its old velocity.
 */
#include "enemies/movement/MoveComponent2D.h"

#include "enemies/movement/MoveSystem2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(MoveComponent2D, engine::Behaviour) {
    t.Field("drag", &MoveComponent2D::drag, engine::FieldRange::AtLeast(0))
        .Field("Rb", &MoveComponent2D::Rb)
        .Field("knockbackImmune", &MoveComponent2D::knockbackImmune)
        .Field("rotateTowardsMove", &MoveComponent2D::rotateTowardsMove);
}

void MoveComponent2D::Awake() {
    if (!Rb) Rb = GetComponent<engine::Rigidbody2D>();
}

void MoveComponent2D::Start() { MoveSystem2D::Register(this); }

void MoveComponent2D::OnDisable() {
    // Going through SetVector leaves the velocity from before the disable in vectorLastFrame.
    SetVector({});
    if (engine::Rigidbody2D* rb = Rb.get()) {
        rb->SetVelocity({});
        rb->SetAngularVelocity(0);
    }
}

void MoveComponent2D::OnDestroy() { MoveSystem2D::UnRegister(this); }

}  // namespace kelvane
