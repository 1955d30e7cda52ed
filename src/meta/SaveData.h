#pragma once
// Everything that outlives a run, as stored in the save file. Absent parts stay absent
// until a screen fills them; readers adapt to arrays of any length.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

struct UnlockData {
    UnlockData() = default;
    /// size flags, all locked.
    explicit UnlockData(int size) : unlocks(static_cast<size_t>(size > 0 ? size : 0), false) {}
    std::vector<bool> unlocks;
    bool operator==(const UnlockData&) const = default;

    /// Slot index is unlocked in a record that may be absent or shorter than the list.
    static bool IsUnlocked(const std::optional<UnlockData>& data, int index) {
        return data && index >= 0 && static_cast<size_t>(index) < data->unlocks.size() && data->unlocks[index];
    }
    /// Unlocks slot index, creating or lengthening the record as needed.
    static void SetUnlocked(std::optional<UnlockData>& data, int index) {
        if (index < 0) return;
        if (!data) data.emplace();
        if (data->unlocks.size() <= static_cast<size_t>(index)) data->unlocks.resize(index + 1, false);
        data->unlocks[index] = true;
    }
};

struct TieredUnlockData {
    TieredUnlockData() = default;
    /// size levels, all 0.
    explicit TieredUnlockData(int size) : unlocks(static_cast<size_t>(size > 0 ? size : 0), 0) {}
    std::vector<int32_t> unlocks;
    bool operator==(const TieredUnlockData&) const = default;
};

struct SaveData {
    int32_t points = 0;
    std::optional<UnlockData> characterUnlocks;
    std::optional<UnlockData> gunUnlocks;
    std::optional<TieredUnlockData> runeUnlocks;
    std::optional<std::vector<int32_t>> swordRuneSelections;
    std::optional<std::vector<int32_t>> shieldRuneSelections;
    int32_t difficultyUnlocked = 0;
    std::optional<std::vector<int32_t>> characterHighestClear;
    std::optional<std::vector<int32_t>> gunHighestClear;
    bool playedGame = false;
    bool checkedRunes = false;

    bool operator==(const SaveData&) const = default;

    /// One line of JSON, keys in field order; absent parts are written empty.
    std::string ToJson() const;
    /// Parses text written by ToJson (or an older or hand-edited file). Missing keys keep
    /// their fresh values; unknown keys are ignored. Returns nothing when the text is not
    /// a save record (malformed JSON, or a known key holding the wrong kind of value).
    static std::optional<SaveData> FromJson(const std::string& text, std::string* error = nullptr);
};

}  // namespace kelvane
