/*
 * Maps a StatType to its slot, with a range check in front.
 */
#include "stats/StatsHolder.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(StatsHolder, engine::Behaviour) {}

StatMod& StatsHolder::operator[](StatType type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= kSlots) {
        engine::Log::Error("StatsHolder has no stat with index {}", index);
        // Reset at each bad lookup, so amounts added through an earlier one do not carry over.
        _scratch = StatMod();
        return _scratch;
    }
    return _data[static_cast<size_t>(index)];
}

// Shares the range check and scratch fallback above.
const StatMod& StatsHolder::operator[](StatType type) const { return const_cast<StatsHolder&>(*this)[type]; }

}  // namespace kelvane
