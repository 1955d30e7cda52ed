/*
 * Registers the process-wide choices for reset with three functions: one clears them, one changes
 * CharacterIndex, and one checks that every field is at its starting value.
 */
#include "meta/Loadout.h"

#include "engine/core/ResetRegistry.h"

namespace kelvane {

ENGINE_RESET_ENTRY(Loadout, {"Loadout", [] { Loadout::Clear(); }, [] { Loadout::CharacterIndex = 1; },
                             [] {
                                 return !Loadout::CharacterSelection && !Loadout::GunSelection && Loadout::CharacterIndex == 0 &&
                                        Loadout::GunIndex == 0 && Loadout::RuneSelection.empty() && Loadout::difficultyLevel == 0;
                             }});

}  // namespace kelvane
