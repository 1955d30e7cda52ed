#pragma once
// Experience from gems and the player's level; each level-up raises OnLevelChanged,
// which the run controller answers with a card menu.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "stats/StatMod.h"

namespace kelvane::Player {

class PlayerXP : public engine::Behaviour {
public:
    float xp = 0;
    int32_t level = 1;
    /// Scales every gain.
    StatMod xpMultiplier;
    engine::Event<float> OnXPChanged;
    engine::Event<float> OnXPToLevelChanged;
    engine::Event<int> OnLevelChanged;

    /// Experience needed to reach level n from level n - 1.
    static float XPNeededFor(int32_t n);
    /// Experience needed to go from the current level to the next.
    float xpToLevel() const { return XPNeededFor(level + 1); }

    /// Adds a gain; at most one level per call.
    void GainXP(float amount);

    void Awake() override;
};

}  // namespace kelvane::Player
