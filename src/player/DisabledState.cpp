/*
 * Stops the gun on entry and waits for disableAction to turn off, then picks the next state
 * itself. The subscription is held only between Enter and Exit.
 */
#include "player/DisabledState.h"

#include "engine/reflect/Reflect.h"
#include "player/IdleState.h"
#include "player/PlayerController.h"
#include "player/ReloadState.h"
#include "player/ShootingState.h"

namespace kelvane::Player {

ENGINE_TYPE(DisabledState, PlayerState) {}

void DisabledState::Enter() {
    PlayerController* p = owner.get();
    if (!p) return;
    StopShooting();
    p->moveSpeedMultiplier = 1;
    p->faceMouse = false;
    _disableAction = p->disableAction.ToggleEvent.Subscribe(this, &DisabledState::OnDisableAction);
}

void DisabledState::Exit() { _disableAction.Reset(); }

void DisabledState::OnDisableAction(BoolToggle*, bool value) {
    if (!IsCurrent() || value) return;
    // The empty magazine is tested first, so a held fire button leads to a reload rather than to
    // shooting without rounds.
    if (MagazineEmpty())
        owner->ChangeState<ReloadState>();
    else if (FireValue() == 0.0f)
        owner->ChangeState<IdleState>();
    else
        owner->ChangeState<ShootingState>();
}

}  // namespace kelvane::Player
