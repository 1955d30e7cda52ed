/*
 * Turns a survived run into save progress through maximums alone, so replaying a lower level or
 * repeating a call leaves earlier results as they are.
 */
#include "meta/DarknessProgress.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "meta/SaveData.h"

namespace kelvane {

namespace {
void RaiseClear(std::optional<std::vector<int32_t>>& clears, int index, int level) {
    if (index < 0) return;
    if (!clears) clears.emplace();
    // New entries are -1, not 0, because level 0 is itself a level that can be cleared.
    if (clears->size() <= static_cast<size_t>(index)) clears->resize(static_cast<size_t>(index) + 1, -1);
    int32_t& best = (*clears)[static_cast<size_t>(index)];
    best = std::max(best, static_cast<int32_t>(level));
}
}  // namespace

void DarknessProgress::RecordClear(SaveData& data, int level, int characterIndex, int gunIndex) {
    if (level < 0) return;
    level = std::min(level, MaxLevel);
    // Surviving level 3 opens 4; surviving 15 leaves 15.
    data.difficultyUnlocked = std::max(data.difficultyUnlocked, std::min(level + 1, MaxLevel));
    RaiseClear(data.characterHighestClear, characterIndex, level);
    RaiseClear(data.gunHighestClear, gunIndex, level);
}

}  // namespace kelvane
