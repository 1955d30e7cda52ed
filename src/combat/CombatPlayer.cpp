#include "combat/CombatPlayer.h"

#include "player/PlayerController.h"

namespace kelvane {

engine::GameObject* CombatPlayerObject() {
    if (Player::PlayerController* pc = Player::PlayerController::Instance.get()) return pc->gameObject();
    // Scenes without the full player (tests, tools) mark a stand-in by its tag.
    return engine::GameObject::FindWithTag("Player");
}

}  // namespace kelvane
