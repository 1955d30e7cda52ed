#pragma once
// The player's dodge roll: a chance from the Dodge stat, capped by DodgeCapMod, with a
// pity counter so a long run of hits ends in a guaranteed dodge.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace kelvane::Player {

class PlayerController;

class DodgeRoller {
public:
    /// Float tweak request on the dodge chance; the player controller is the notifier.
    static inline const std::string TweakDodgeNotification = "DodgeRoller.TweakDodgeNotification";

    DodgeRoller() = default;
    explicit DodgeRoller(PlayerController* player_);

    /// Whose stats give the chance; without one the chance is 0 before tweaks.
    engine::Ref<PlayerController> player;
    /// Hits taken since the last guaranteed dodge, plus one.
    int32_t _consecutiveHitCtr = 1;

    /// The chance of the next roll before the pity rule: 0 when negative, else capped.
    float EffectiveChance() const;
    /// True when this hit is dodged.
    bool Roll();
};

}  // namespace kelvane::Player
