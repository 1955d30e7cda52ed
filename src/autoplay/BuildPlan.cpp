#include "autoplay/BuildPlan.h"

#include <cmath>

#include "engine/reflect/Reflect.h"
#include "powerups/Powerup.h"

namespace kelvane::Autoplay {

// Weights are relative; the bounds only keep a broken file from steering the bot.
constexpr engine::FieldRange kWeight = engine::FieldRange::Between(-1000, 1000);

ENGINE_TYPE(StatWeight, void) { t.Field("stat", &StatWeight::stat).Field("weight", &StatWeight::weight, kWeight); }

ENGINE_TYPE(BuildPlan, engine::Asset) {
    t.Field("statWeights", &BuildPlan::statWeights)
        .Field("effectWeight", &BuildPlan::effectWeight, kWeight)
        .Field("synergyWeight", &BuildPlan::synergyWeight, kWeight)
        .Field("repeatFactor", &BuildPlan::repeatFactor, engine::FieldRange::Between(0, 10));
}

float BuildPlan::WeightOf(StatType stat) const {
    for (const StatWeight& w : statWeights)
        if (w.stat == stat) return w.weight;
    return 0;
}

float BuildPlan::Score(const PowerupSystem::Powerup& card, int taken) const {
    float score = 0;
    // A change counts by its direction only: the plan says what it wants more of,
    // not how a flat +1 compares with +10 %.
    for (const StatChange& c : card.statChanges) {
        const float amount = c.isFlatMod ? static_cast<float>(c.flatValue) : c.value;
        if (amount != 0) score += WeightOf(c.type) * (amount > 0 ? 1.0f : -1.0f);
    }
    score += effectWeight * static_cast<float>(card.effects.size());
    if (!card.prereqs.empty()) score += synergyWeight;
    return score * std::pow(repeatFactor, static_cast<float>(taken));
}

}  // namespace kelvane::Autoplay
