#pragma once
// Actions locked by an ability or effect: nothing fires until the lock is released.
#include "player/PlayerState.h"

namespace kelvane {
class BoolToggle;
}

namespace kelvane::Player {

class DisabledState : public PlayerState {
public:
    void Enter() override;
    void Exit() override;

private:
    void OnDisableAction(BoolToggle* toggle, bool value);
    engine::Ref<PlayerController> _toggles;
};

}  // namespace kelvane::Player
