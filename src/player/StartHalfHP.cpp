/*
 * Takes half of maxHP off the current hp at Start, searching from the hierarchy root for
 * PlayerHealth; 6 of 6 becomes 3.
 */
#include "player/StartHalfHP.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "player/PlayerHealth.h"

namespace kelvane::Player {

ENGINE_TYPE(StartHalfHP, engine::Behaviour) {}

void StartHalfHP::Start() {
    PlayerHealth* health = transform()->root()->gameObject()->GetComponentInChildren<PlayerHealth>();
    if (health) health->SetHP(health->hp() - health->maxHP() / 2);
}

}  // namespace kelvane::Player
