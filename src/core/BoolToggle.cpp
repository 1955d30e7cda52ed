/*
 * The count changes before the event, so listeners see the new state.
 */
#include "core/BoolToggle.h"

namespace kelvane {

void BoolToggle::Flip() {
    _flip += 1;
    ToggleEvent.Invoke(this, value());
}

void BoolToggle::UnFlip() {
    _flip -= 1;
    ToggleEvent.Invoke(this, value());
}

}  // namespace kelvane
