#pragma once
// The player's table of stat modifiers, one per StatType below Count.
#include <array>

#include "engine/core/Component.h"
#include "stats/StatMod.h"
#include "stats/StatType.h"

namespace kelvane {

class StatsHolder : public engine::Behaviour {
public:
    /// The modifier of a stat. Count and values outside the table are programming
    /// errors: they are logged and answered with a neutral scratch modifier that
    /// nothing reads, so a bad index cannot write past the table.
    StatMod& operator[](StatType type);
    const StatMod& operator[](StatType type) const;

private:
    static constexpr int kSlots = static_cast<int>(StatType::Count);
    std::array<StatMod, kSlots> _data{};
    mutable StatMod _scratch;
};

}  // namespace kelvane
