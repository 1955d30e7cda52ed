#pragma once
// What a survived run at a darkness level earns in the save: the next level opens, and
// the character's and the gun's highest clear rise to it.
namespace kelvane {

struct SaveData;

struct DarknessProgress {
    /// The highest level there is.
    static constexpr int MaxLevel = 15;
    /// A run survived at level with character slot characterIndex and gun slot gunIndex.
    /// Never lowers anything already earned; a negative level records nothing.
    static void RecordClear(SaveData& data, int level, int characterIndex, int gunIndex);
};

}  // namespace kelvane
