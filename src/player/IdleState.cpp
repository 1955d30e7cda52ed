#include "player/IdleState.h"

#include "core/PauseController.h"
#include "engine/reflect/Reflect.h"
#include "player/Ammo.h"
#include "player/PlayerController.h"
#include "player/ReloadState.h"
#include "player/ShootingState.h"
#include "player/DisabledState.h"

namespace kelvane::Player {

ENGINE_TYPE(IdleState, PlayerState) {}

void IdleState::Enter() {
    PlayerController* p = owner.get();
    if (!p) return;
    StopShooting();
    p->moveSpeedMultiplier = 1;
    p->faceMouse = false;

    _fire = Action("Fire");
    _reload = Action("Reload");
    _ammo = ammo();
    if (_fire) _listeners += _fire->performed.Subscribe(this, &IdleState::OnFirePerformed);
    if (_reload) _listeners += _reload->started.Subscribe(this, &IdleState::OnReloadStarted);
    if (Ammo* a = _ammo.get()) _listeners += a->OnAmmoChanged.Subscribe(this, &IdleState::OnAmmoChanged);
    _listeners += p->disableAction.ToggleEvent.Subscribe(this, &IdleState::OnDisableAction);
    _listeners += PauseController::_isPaused.ToggleEvent.Subscribe(this, &IdleState::OnPauseToggled);

    if (MagazineEmpty() && GunHasData()) _reloadNextFrame = StartCoroutine(ReloadNextFrame());
}

void IdleState::Exit() {
    _listeners.Clear();
    if (_reloadNextFrame) StopCoroutine(_reloadNextFrame);
    _reloadNextFrame = 0;
    _fire = _reload = nullptr;
    _ammo = {};
}

// The one-frame wait lets whatever emptied the magazine finish its frame first; a state
// left in the meantime (fire, an action lock) keeps its own decision.
engine::Routine IdleState::ReloadNextFrame() {
    co_await engine::NextFrame();
    // Cleared before the state change, because Exit would otherwise try to stop the very routine
    // that is calling it.
    _reloadNextFrame = 0;
    if (IsCurrent()) owner->ChangeState<ReloadState>();
}

void IdleState::OnFirePerformed(Context&) {
    if (!IsCurrent() || Paused()) return;
    if (MagazineEmpty())
        owner->ChangeState<ReloadState>();
    else
        owner->ChangeState<ShootingState>();
}

void IdleState::TakeUpHeldFire() {
    if (!IsCurrent() || Paused() || !_fire || !_fire->IsPressed()) return;
    if (MagazineEmpty())
        owner->ChangeState<ReloadState>();
    else
        owner->ChangeState<ShootingState>();
}

// A press made during a pause was ignored; the button still held when the game runs
// again (the opening reveal, a closed menu) is taken up then.
void IdleState::OnPauseToggled(BoolToggle*, bool paused) {
    // Only the end of a pause matters; the start of one leaves the state as it is.
    if (!paused) TakeUpHeldFire();
}

void IdleState::OnReloadStarted(Context&) {
    if (!IsCurrent() || Paused()) return;
    // A full magazine or a gun that forbids manual reload leaves the player idle.
    if (!MagazineFull() && ManualReloadAllowed()) owner->ChangeState<ReloadState>();
}

void IdleState::OnAmmoChanged(int32_t) {
    if (!IsCurrent()) return;
    if (MagazineEmpty()) owner->ChangeState<ReloadState>();
}

// Reacts only to the lock being switched on; the release is ignored here.
void IdleState::OnDisableAction(BoolToggle*, bool value) {
    if (!IsCurrent() || !value) return;
    owner->ChangeState<DisabledState>();
}

}  // namespace kelvane::Player
