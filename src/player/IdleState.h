#pragma once
// Standing or walking without firing: fire starts shooting, reload (or an empty
// magazine) starts reloading.
#include <cstdint>

#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "player/PlayerState.h"

namespace kelvane {
class BoolToggle;
}

namespace kelvane::Player {

class IdleState : public PlayerState {
public:
    void Enter() override;
    void Exit() override;

    /// Acts on a fire button that is held down now as on a fresh press: presses made
    /// while the game was paused, or while shooting waited to end, are not lost.
    void TakeUpHeldFire();

private:
    void OnPauseToggled(BoolToggle* toggle, bool paused);
    void OnFirePerformed(Context& ctx);
    void OnReloadStarted(Context& ctx);
    void OnAmmoChanged(int32_t amount);
    void OnDisableAction(BoolToggle* toggle, bool value);
    engine::Routine ReloadNextFrame();

    engine::InputAction* _fire = nullptr;
    engine::InputAction* _reload = nullptr;
    engine::Ref<Ammo> _ammo;
    engine::Subscriptions _listeners;
    uint64_t _reloadNextFrame = 0;
};

}  // namespace kelvane::Player
