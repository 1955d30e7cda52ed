#pragma once
// One stat's modifier. It never holds the final value: users compute it from their own
// base value at each use, so every change shows at the next shot, step or hit.
#include <cstdint>

#include "engine/core/Event.h"

namespace kelvane {

class StatMod {
public:
    /// Grown quantity: reduction × ((flat + base) × (bonus + 1)).
    float Modify(float baseValue) const {
        return _multiplierReduction * ((static_cast<float>(_flatBonus) + baseValue) * (_multiplierBonus + 1.0f));
    }
    /// Shrunk duration: (flat + base) / ((bonus + 1) × reduction); +100 % halves it.
    float ModifyInverse(float baseValue) const {
        return (static_cast<float>(_flatBonus) + baseValue) / ((_multiplierBonus + 1.0f) * _multiplierReduction);
    }

    /// Adds to the flat bonus, then raises ChangedEvent.
    void AddFlatBonus(int32_t value);
    /// Adds a fractional increase (0.25 is +25 %), then raises ChangedEvent.
    void AddMultiplierBonus(float value);
    /// Multiplies in a reduction factor (0.8 for -20 %), then raises ChangedEvent.
    void AddMultiplierReduction(float value);
    /// Divides a reduction factor back out (withdrawing a reduction), then raises ChangedEvent.
    void RemoveMultiplierReduction(float value);

    int32_t FlatBonus() const { return _flatBonus; }
    float MultiplierBonus() const { return _multiplierBonus; }
    float MultiplierReduction() const { return _multiplierReduction; }

    /// Raised after every change, with this modifier as the sender.
    engine::Event<StatMod*> ChangedEvent;

private:
    int32_t _flatBonus = 0;
    float _multiplierBonus = 0.0f;
    float _multiplierReduction = 1.0f;
};

}  // namespace kelvane
