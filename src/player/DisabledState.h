#pragma once
// Actions locked by an ability or effect: nothing fires until the lock is released.
#include "engine/core/Subscription.h"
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
    engine::Subscription _disableAction;
};

}  // namespace kelvane::Player
