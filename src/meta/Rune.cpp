/*
 * Binds a rune to its player; owner, parent and level are set before Init because Init overrides
 * read them.
 */
#include "meta/Rune.h"

#include "engine/reflect/Reflect.h"
#include "player/PlayerController.h"

namespace kelvane::RuneSystem {

ENGINE_TYPE_NAMED("RuneSystem.Rune", Rune, engine::Behaviour) {}

void Rune::Attach(Player::PlayerController* owner, int32_t runeLevel) {
    player = owner;
    if (owner) transform()->SetParent(owner->transform(), false);
    level = runeLevel;
    Init();
}

}  // namespace kelvane::RuneSystem
