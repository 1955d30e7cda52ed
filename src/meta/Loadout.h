#pragma once
// The choices made on the title screens, kept for the whole process so a retry starts
// the same run again.
#include <cstdint>
#include <vector>

namespace kelvane {

class CharacterData;
class RuneData;
namespace Player {
class GunData;
}

struct Loadout {
    /// Absent (null) until the first choice.
    static inline CharacterData* CharacterSelection = nullptr;
    static inline Player::GunData* GunSelection = nullptr;
    static inline int32_t CharacterIndex = 0;
    static inline int32_t GunIndex = 0;
    /// Sword tree runes in row order, then shield tree runes in row order.
    static inline std::vector<RuneData*> RuneSelection;
    /// Already clamped to [0, unlocked maximum] by the darkness selector.
    static inline int32_t difficultyLevel = 0;

    /// Back to no choices (tests, a fresh process).
    static void Clear() {
        CharacterSelection = nullptr;
        GunSelection = nullptr;
        CharacterIndex = 0;
        GunIndex = 0;
        RuneSelection.clear();
        difficultyLevel = 0;
    }
};

}  // namespace kelvane
