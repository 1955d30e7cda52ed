#pragma once

namespace kelvane {

/// A veto handed to observers: any of them may flip it to stop the poster's action.
class BaseException {
public:
    explicit BaseException(bool defaultToggle) : defaultToggle(defaultToggle), toggle(defaultToggle) {}
    /// Sets the toggle against its default; flipping again changes nothing more.
    void FlipToggle() { toggle = !defaultToggle; }

    bool defaultToggle;
    bool toggle;
};

}  // namespace kelvane
