#pragma once
// Reloading: a timer on scaled time fills the reload bar and then refills the magazine.
// Fire with rounds left cancels it.
#include <cstdint>

#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "player/PlayerState.h"

namespace kelvane {
class BoolToggle;
}

namespace kelvane::Player {

class ReloadState : public PlayerState {
public:
    /// Id of the running reload timer, or 0.
    uint64_t reloadCoroutine = 0;

    void Enter() override;
    void Exit() override;
    void OnDisable() override;

private:
    void OnFireStarted(Context& ctx);
    void OnAmmoChanged(int32_t amount);
    void OnDisableAction(BoolToggle* toggle, bool value);
    void StopReloadTimer();
    engine::Routine ReloadTimer();

    engine::InputAction* _fire = nullptr;
    engine::Ref<Ammo> _ammo;
    engine::Subscriptions _listeners;
};

}  // namespace kelvane::Player
