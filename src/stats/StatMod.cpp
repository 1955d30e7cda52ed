/*
 * Each change updates its field first and raises ChangedEvent last, so listeners calling Modify
 * see the new value.
 */
#include "stats/StatMod.h"

namespace kelvane {

void StatMod::AddFlatBonus(int32_t value) {
    _flatBonus += value;
    ChangedEvent.Invoke(this);
}

void StatMod::AddMultiplierBonus(float value) {
    _multiplierBonus += value;
    ChangedEvent.Invoke(this);
}

void StatMod::AddMultiplierReduction(float value) {
    // Factors stack by product: 0.8 twice leaves 0.64.
    _multiplierReduction *= value;
    ChangedEvent.Invoke(this);
}

void StatMod::RemoveMultiplierReduction(float value) {
    _multiplierReduction /= value;
    ChangedEvent.Invoke(this);
}

}  // namespace kelvane
