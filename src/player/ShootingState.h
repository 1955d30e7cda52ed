#pragma once
// Firing: the gun runs its cycles, the player walks slower and faces the cursor. Leaving
// waits for the shot in its cooldown to finish; a reload pressed meanwhile is kept for then.
#include <cstdint>

#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "player/PlayerState.h"

namespace kelvane {
class BoolToggle;
}

namespace kelvane::Player {

class ShootingState : public PlayerState {
public:
    /// Id of the pending delayed change, or 0.
    uint64_t _changeStateCoroutine = 0;

    void Enter() override;
    void Exit() override;

private:
    void OnFireCanceled(Context& ctx);
    void OnFirePressedWhileWaiting(Context& ctx);
    void OnReloadPressedWhileWaiting(Context& ctx);
    void OnAimCanceled(Context& ctx);
    void OnReloadStarted(Context& ctx);
    void OnAmmoChanged(int32_t amount);
    void OnDisableAction(BoolToggle* toggle, bool value);
    /// Leaves for ReloadState (toReload) or IdleState once the gun's shot timer has run out.
    void DelayedChange(bool toReload);
    engine::Routine WaitThenChange(bool toReload);
    void DropReleaseListeners();

    engine::InputAction* _fire = nullptr;
    engine::InputAction* _aim = nullptr;
    engine::InputAction* _reload = nullptr;
    engine::Ref<Ammo> _ammo;
    // Dropped once a change is decided; the rest stay until Exit.
    engine::Subscriptions _releaseListeners;
    engine::Subscriptions _listeners;
    bool _changePending = false;
    /// Fire was pressed again while a change to idle waited.
    bool _firePressedWhileWaiting = false;
    /// Reload was pressed while a change to idle waited: the wait ends in a reload.
    bool _reloadPressedWhileWaiting = false;
};

}  // namespace kelvane::Player
