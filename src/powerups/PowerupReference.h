#pragma once
// Marks a template object, and every copy of it attached to the player, as belonging to
// a powerup, so an already attached instance can be found again.
#include "engine/core/Component.h"

namespace kelvane::PowerupSystem {

class Powerup;

class PowerupReference : public engine::Behaviour {
public:
    Powerup* powerup = nullptr;
};

}  // namespace kelvane::PowerupSystem
