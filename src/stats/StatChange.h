#pragma once
// One change to one stat, as powerups, gun evolutions, runes, buffs and perk actions
// hold them in their data.
#include <cstdint>
#include <string>
#include <vector>

#include "stats/StatType.h"

namespace engine {
class GameObject;
}

namespace kelvane {

class StatsHolder;

struct StatChange {
    StatType type = StatType::FireRate;
    /// True: flatValue is added; false: value is a multiplier change.
    bool isFlatMod = false;
    int32_t flatValue = 0;
    /// Positive adds to the bonus (0.25 = +25 %); negative is a reduction (-0.2 = -20 %).
    float value = 0.0f;

    /// Adds this change to the stats. A zero multiplier change does nothing, not even raise the event.
    void Apply(StatsHolder& stats) const;
    /// Undoes Apply exactly, so the stat returns to what it was before.
    void Withdraw(StatsHolder& stats) const;

    /// Applies every change to the target's StatsHolder; warns and does nothing when it has none.
    static void ApplyAll(engine::GameObject* target, const std::vector<StatChange>& changes);
    /// Withdraws every change from the target's StatsHolder; warns and does nothing when it has none.
    static void WithdrawAll(engine::GameObject* target, const std::vector<StatChange>& changes);

    /// One description line: the localized stat label, a space, then the coloured amount.
    std::string Describe() const;
    /// The lines of all changes followed by the owner's localized description text.
    static std::string Describe(const std::vector<StatChange>& changes, const std::string& localizedDescription);
};

}  // namespace kelvane
