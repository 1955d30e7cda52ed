/*
 * Deactivates the object on contact with anything, without looking at the other side's tag or
 * Health.
 */
#include "combat/DisableOnCollision.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(DisableOnCollision, engine::Behaviour) {}

void DisableOnCollision::OnCollisionEnter2D(const engine::Collision2D&) { gameObject()->SetActive(false); }

}  // namespace kelvane
