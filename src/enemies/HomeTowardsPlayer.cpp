/*
 * Bends a mover's path by adding a small push towards the player to its current vector, so earlier
 * motion carries on and turns gradually.
 */
#include "enemies/HomeTowardsPlayer.h"

#include "enemies/movement/MoveComponent2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(HomeTowardsPlayer, engine::Behaviour) {
    t.Field("moveComponent", &HomeTowardsPlayer::moveComponent).Field("acceleration", &HomeTowardsPlayer::acceleration);
}

void HomeTowardsPlayer::Start() {
    // Looked up once; if no player exists at this moment, the object never homes.
    if (engine::GameObject* player = engine::GameObject::FindWithTag("Player")) playerTransform = player->transform();
}

void HomeTowardsPlayer::FixedUpdate() {
    MoveComponent2D* mover = moveComponent.get();
    engine::Transform* player = playerTransform.get();
    if (!mover || !player) return;
    const engine::Vector2 d = engine::Vector2(player->position()) - engine::Vector2(transform()->position());
    // An acceleration of 10 with a step of 0.02 s adds 0.2 per step, whatever the distance.
    mover->SetVector(mover->vector() + d.normalized() * acceleration * engine::Time::fixedDeltaTime);
}

}  // namespace kelvane
