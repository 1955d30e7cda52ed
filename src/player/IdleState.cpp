/*
 * Decides what the player does next while not firing. Enter resets movement and facing and
 * subscribes to fire, reload, ammo, action-lock and pause events; the handlers then move the owner
 * to the shooting, reload or disabled state. Exit undoes each subscription, so the two must stay
 * in step. The handlers check IsCurrent first, so an event arriving after the state was left
 * changes nothing.
 */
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

    // The sources are remembered here so that Exit unsubscribes from the same objects, even if the
    // player's gun or ammo references change meanwhile.
    _fire = Action("Fire");
    _reload = Action("Reload");
    _ammo = ammo();
    _toggles = p;
    if (_fire) _fire->performed.AddListener(this, &IdleState::OnFirePerformed);
    if (_reload) _reload->started.AddListener(this, &IdleState::OnReloadStarted);
    if (Ammo* a = _ammo.get()) a->OnAmmoChanged.AddListener(this, &IdleState::OnAmmoChanged);
    p->disableAction.ToggleEvent.AddListener(this, &IdleState::OnDisableAction);
    PauseController::_isPaused.ToggleEvent.AddListener(this, &IdleState::OnPauseToggled);

    // No ammo event will come for a magazine that was already empty on entry, so the reload has to
    // be started from here.
    if (MagazineEmpty() && GunHasData()) _reloadNextFrame = StartCoroutine(ReloadNextFrame());
}

void IdleState::Exit() {
    if (_fire) _fire->performed.RemoveListener(this, &IdleState::OnFirePerformed);
    if (_reload) _reload->started.RemoveListener(this, &IdleState::OnReloadStarted);
    if (Ammo* a = _ammo.get()) a->OnAmmoChanged.RemoveListener(this, &IdleState::OnAmmoChanged);
    if (PlayerController* p = _toggles.get()) p->disableAction.ToggleEvent.RemoveListener(this, &IdleState::OnDisableAction);
    PauseController::_isPaused.ToggleEvent.RemoveListener(this, &IdleState::OnPauseToggled);
    // Without this, a reload scheduled on entry would outlive the state that asked for it.
    if (_reloadNextFrame) StopCoroutine(_reloadNextFrame);
    _reloadNextFrame = 0;
    _fire = _reload = nullptr;
    _ammo = {};
    _toggles = {};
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
