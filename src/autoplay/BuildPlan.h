#pragma once
// What the bot looks for in a card, as data: a weight for each stat a card raises
// (negative for stats it would rather not raise), a weight for each effect it
// equips, and a bonus for a synergy. The bot scores every card on offer and takes
// the best, so its build follows the plan whatever cards the pools hold.
#include <vector>

#include "engine/reflect/Asset.h"
#include "stats/StatType.h"

namespace kelvane::PowerupSystem {
class Powerup;
}

namespace kelvane::Autoplay {

struct StatWeight {
    StatType stat = StatType::FireRate;
    float weight = 0;
};

class BuildPlan : public engine::Asset {
public:
    /// Stats not listed weigh nothing.
    std::vector<StatWeight> statWeights;
    /// Each perk effect the card equips (its trigger and action, whatever they are).
    float effectWeight = 1;
    /// A card with prerequisites: the payoff of the build.
    float synergyWeight = 3;
    /// Each copy of the card already taken multiplies its score by this (below 1
    /// spreads the build, above 1 stacks it).
    float repeatFactor = 0.8f;

    float WeightOf(StatType stat) const;
    /// The card's worth to the plan, given how many copies are already held.
    float Score(const PowerupSystem::Powerup& card, int taken) const;
};

}  // namespace kelvane::Autoplay
