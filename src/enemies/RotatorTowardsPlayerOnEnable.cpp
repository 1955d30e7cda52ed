/*
 * Points its object at the one tagged "Player" at the moment of enabling and does not track it
 * afterwards; a player 3 right and 3 up gives 45 degrees. Without a player the rotation stays as
 * it was.
 */
#include "enemies/RotatorTowardsPlayerOnEnable.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(RotatorTowardsPlayerOnEnable, engine::Behaviour) {}

void RotatorTowardsPlayerOnEnable::OnEnable() {
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    if (!player) return;
    const engine::Vector2 d = engine::Vector2(player->transform()->position()) - engine::Vector2(transform()->position());
    transform()->SetRotation(std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg);
}

}  // namespace kelvane
