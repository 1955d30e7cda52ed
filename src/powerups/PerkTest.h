#pragma once
// Debugging commands: apply a powerup asset straight to a player, or log it as JSON.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace kelvane::Player {
class PlayerController;
}

namespace kelvane::PowerupSystem {

class Powerup;

class PerkTest : public engine::Behaviour {
public:
    engine::Ref<Player::PlayerController> player;
    Powerup* perk = nullptr;

    /// Applies the asset itself: no copy, no list, no pool change.
    void AddPerk();
    /// Logs the perk record as JSON text.
    void SerializePerk();
};

}  // namespace kelvane::PowerupSystem
