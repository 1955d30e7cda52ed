#pragma once
// A switch that several holders may hold at once: the pause counter, invincibility,
// infinite ammunition, movement locks. Each holder flips it once and unflips it once.
#include <cstdint>

#include "engine/core/Event.h"

namespace kelvane {

class BoolToggle {
public:
    explicit BoolToggle(bool defaultValue = false) : defaultValue(defaultValue) {}

    /// defaultValue while nobody holds the toggle (count 0 or less), the opposite once someone does.
    bool value() const { return _flip > 0 ? !defaultValue : defaultValue; }
    /// Adds one holder, then raises ToggleEvent with the new value.
    void Flip();
    /// Removes one holder (the count may go below zero), then raises ToggleEvent with the new value.
    void UnFlip();
    /// Current number of holders.
    int32_t GetFlipAmount() const { return _flip; }

    bool defaultValue;

private:
    // Beside defaultValue: value() is read on every hit and should touch one line.
    int32_t _flip = 0;

public:
    /// Raised after every Flip and UnFlip, with the toggle and its new value.
    engine::Event<BoolToggle*, bool> ToggleEvent;
};

}  // namespace kelvane
