#pragma once
// One flip of a counted toggle owned by a component, handed back when the hold ends or
// is destroyed, so a routine stopped mid-wait (its object switched off) cannot leave the
// player stuck unable to act or invincible.
#include "core/BoolToggle.h"
#include "engine/core/Component.h"

namespace kelvane::Player {

class ToggleHold {
public:
    ToggleHold(engine::Component* owner, BoolToggle& toggle) : _owner(owner), _toggle(&toggle) { toggle.Flip(); }
    ToggleHold(const ToggleHold&) = delete;
    ToggleHold& operator=(const ToggleHold&) = delete;
    ~ToggleHold() { Release(); }
    void Release() {
        if (_toggle && _owner.get()) _toggle->UnFlip();
        _toggle = nullptr;
    }

private:
    engine::Ref<engine::Component> _owner;
    BoolToggle* _toggle;
};

}  // namespace kelvane::Player
