#pragma once
// The base of every rune effect: a component on a template that is copied onto the
// player at run start, given the rune's level, and switches its effect on in Init.
#include <cstdint>

#include "engine/core/Component.h"

namespace kelvane::Player {
class PlayerController;
}

namespace kelvane::RuneSystem {

class Rune : public engine::Behaviour {
public:
    engine::Ref<Player::PlayerController> player;
    int32_t level = 0;

    /// Becomes a child of the player, keeps the level, then Init.
    void Attach(Player::PlayerController* owner, int32_t runeLevel);
    /// Each rune kind switches its effect on here.
    virtual void Init() {}
};

}  // namespace kelvane::RuneSystem
