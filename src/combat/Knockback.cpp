/*
 * Collisions and trigger overlaps both end in Push, which overwrites the velocity held by the
 * other object's MoveComponent2D. Objects without that component are left alone.
 */
#include "combat/Knockback.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/reflect/Reflect.h"
#include "enemies/movement/MoveComponent2D.h"

namespace kelvane {

ENGINE_TYPE(Knockback, engine::Behaviour) {
    t.Field("knockbackForce", &Knockback::knockbackForce).Field("ignoreKBImmune", &Knockback::ignoreKBImmune);
}

void Knockback::Awake() { myMove = GetComponent<MoveComponent2D>(); }

void Knockback::OnCollisionEnter2D(const engine::Collision2D& collision) { Push(collision.gameObject); }

void Knockback::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other) Push(other->gameObject());
}

void Knockback::Push(engine::GameObject* other) {
    if (!other) return;
    auto* otherMove = other->GetComponent<MoveComponent2D>();
    if (!otherMove) return;
    if (otherMove->knockbackImmune && !ignoreKBImmune) return;
    // Matches "Passive" anywhere in the tag, and holds even when ignoreKBImmune is set.
    if (other->tag.find("Passive") != std::string::npos) return;
    engine::Vector2 direction;
    // The velocity before the latest change: the hit itself may already have changed it.
    if (MoveComponent2D* own = myMove.get())
        direction = own->vectorLastFrame.normalized();
    else
        direction = (engine::Vector2(other->transform()->position()) - engine::Vector2(transform()->position())).normalized();
    // The old velocity is not added in, so repeated hits do not build up: direction (0.6, 0.8)
    // with force 10 gives (6, 8) each time.
    otherMove->SetVector(direction * knockbackForce);
}

}  // namespace kelvane
