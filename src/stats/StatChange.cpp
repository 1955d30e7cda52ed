/*
 * Turns one stored stat change into calls on the matching StatMod and into a coloured description
 * line. Apply and Withdraw branch on the same fields, so a change must keep its values between the
 * two calls or the wrong amount is taken back. ApplyAll and WithdrawAll look up the target's
 * StatsHolder once and run the whole list on it.
 */
#include "stats/StatChange.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "frontend/localization/LocalizationSystem.h"
#include "stats/StatLabels.h"
#include "stats/StatsHolder.h"

namespace kelvane {

ENGINE_TYPE(StatChange, void) {
    t.Field("type", &StatChange::type)
        .Field("isFlatMod", &StatChange::isFlatMod)
        .Field("flatValue", &StatChange::flatValue)
        .Field("value", &StatChange::value);
}

void StatChange::Apply(StatsHolder& stats) const {
    StatMod& mod = stats[type];
    // A flat change ignores value. Otherwise 0.25 adds 0.25 to the bonus, while -0.2 becomes the
    // factor 0.8, so reductions multiply: two of -0.2 leave 0.64.
    if (isFlatMod)
        mod.AddFlatBonus(flatValue);
    else if (value > 0)
        mod.AddMultiplierBonus(value);
    else if (value < 0)
        mod.AddMultiplierReduction(1 + value);
}

void StatChange::Withdraw(StatsHolder& stats) const {
    StatMod& mod = stats[type];
    // Bonuses are taken back by adding the negative, but a reduction was multiplied in, so its
    // factor has to be divided out.
    if (isFlatMod)
        mod.AddFlatBonus(-flatValue);
    else if (value > 0)
        mod.AddMultiplierBonus(-value);
    else if (value < 0)
        mod.RemoveMultiplierReduction(1 + value);
}

namespace {
StatsHolder* HolderOf(engine::GameObject* target) {
    StatsHolder* stats = target ? target->GetComponent<StatsHolder>() : nullptr;
    if (!stats) engine::Log::Warning("Cannot apply stat mods. No stats holder on target game object.");
    return stats;
}
}  // namespace

void StatChange::ApplyAll(engine::GameObject* target, const std::vector<StatChange>& changes) {
    if (StatsHolder* stats = HolderOf(target))
        for (const StatChange& c : changes) c.Apply(*stats);
}

void StatChange::WithdrawAll(engine::GameObject* target, const std::vector<StatChange>& changes) {
    if (StatsHolder* stats = HolderOf(target))
        for (const StatChange& c : changes) c.Withdraw(*stats);
}

std::string StatChange::Describe() const {
    auto label = StatLabels::Labels.find(type);
    std::string line = label == StatLabels::Labels.end() ? std::string() : LocalizationSystem::GetLocalizedValue(label->second);
    line += " ";
    auto colour = [](bool positive) { return positive ? std::string("<color=#f5d6c1>+") : std::string("<color=#fd5161>"); };
    if (isFlatMod) {
        if (flatValue != 0) line += colour(flatValue > 0) + std::to_string(flatValue) + "</color><br>";
    } else if (value != 0) {
        // floor rounds towards minus infinity: 0.125 shows as +12% and -0.125 as -13%. The minus
        // sign comes from to_string, so the colour tag adds just the plus.
        const float percent = std::floor(value * 100.0f);
        line += colour(value > 0) + std::to_string(static_cast<int>(percent)) + "%</color><br>";
    }
    return line;
}

std::string StatChange::Describe(const std::vector<StatChange>& changes, const std::string& localizedDescription) {
    std::string text;
    for (const StatChange& c : changes) text += c.Describe();
    return text + localizedDescription;
}

}  // namespace kelvane
