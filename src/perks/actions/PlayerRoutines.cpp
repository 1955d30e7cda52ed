/*
 * Hands the routine to the current player's component, or drops it unstarted and returns false
 * without a player.
 */
#include "perks/actions/PlayerRoutines.h"

#include "player/PlayerController.h"

namespace kelvane::PerkSystem {

bool StartOnPlayer(engine::Routine routine) {
    Player::PlayerController* player = Player::PlayerController::Instance.get();
    if (!player) return false;
    player->StartCoroutine(std::move(routine));
    return true;
}

}  // namespace kelvane::PerkSystem
