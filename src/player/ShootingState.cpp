#include "player/ShootingState.h"

#include <algorithm>

#include "engine/reflect/Reflect.h"
#include "frontend/options/OptionsSetter.h"
#include "player/Ammo.h"
#include "player/DisabledState.h"
#include "player/Gun.h"
#include "player/IdleState.h"
#include "player/PlayerController.h"
#include "player/ReloadState.h"
#include "stats/StatsHolder.h"

namespace kelvane::Player {

ENGINE_TYPE(ShootingState, PlayerState) {}

void ShootingState::Enter() {
    PlayerController* p = owner.get();
    if (!p) return;
    if (Gun* g = gun()) g->StartShooting();
    const StatsHolder* s = stats();
    p->moveSpeedMultiplier = std::min(1.0f, s ? (*s)[StatType::WalkSpeed].Modify(0.35f) : 0.35f);
    p->faceMouse = true;

    _fire = Action("Fire");
    _aim = Action("Aim");
    _reload = Action("Reload");
    _ammo = ammo();
    _changePending = false;
    if (_fire) _releaseListeners += _fire->canceled.Subscribe(this, &ShootingState::OnFireCanceled);
    if (_aim) _listeners += _aim->canceled.Subscribe(this, &ShootingState::OnAimCanceled);
    if (_reload) _releaseListeners += _reload->started.Subscribe(this, &ShootingState::OnReloadStarted);
    if (Ammo* a = _ammo.get()) _releaseListeners += a->OnAmmoChanged.Subscribe(this, &ShootingState::OnAmmoChanged);
    _listeners += p->disableAction.ToggleEvent.Subscribe(this, &ShootingState::OnDisableAction);
}

void ShootingState::DropReleaseListeners() { _releaseListeners.Clear(); }

void ShootingState::Exit() {
    // A change decided before the state was left some other way (a finished reload,
    // the reload key) is stale: carried out later it would end a new round of shooting.
    if (_changeStateCoroutine) StopCoroutine(_changeStateCoroutine);
    _changeStateCoroutine = 0;
    _changePending = false;
    DropReleaseListeners();
    _listeners.Clear();
    _fire = _aim = _reload = nullptr;
    _ammo = {};
    StopShooting();
}

void ShootingState::OnFireCanceled(Context&) {
    if (!IsCurrent()) return;
    DelayedChange(MagazineEmpty() || (OptionsSetter::AutoReloadEnabled && ManualReloadAllowed()));
}

void ShootingState::OnFirePressedWhileWaiting(Context&) { _firePressedWhileWaiting = true; }

void ShootingState::OnReloadPressedWhileWaiting(Context&) {
    // A key pressed in a pause menu is not meant for the player.
    if (IsCurrent() && !Paused() && ManualReloadAllowed()) _reloadPressedWhileWaiting = true;
}

void ShootingState::OnAimCanceled(Context& ctx) { OnFireCanceled(ctx); }

void ShootingState::OnReloadStarted(Context&) {
    if (!IsCurrent()) return;
    if (ManualReloadAllowed()) owner->ChangeState<ReloadState>();
}

void ShootingState::OnAmmoChanged(int32_t amount) {
    if (!IsCurrent()) return;
    if (amount == 0 && !_changePending) DelayedChange(true);
}

void ShootingState::OnDisableAction(BoolToggle*, bool value) {
    if (!IsCurrent() || !value) return;
    owner->ChangeState<DisabledState>();
}

// A second release while one change waits (the aim stick let go after the trigger)
// would only queue the same change again, so one waits at a time.
void ShootingState::DelayedChange(bool toReload) {
    if (_changePending) return;
    DropReleaseListeners();
    _changePending = true;
    _firePressedWhileWaiting = false;
    _reloadPressedWhileWaiting = false;
    if (!toReload && _fire) _listeners += _fire->performed.Subscribe(this, &ShootingState::OnFirePressedWhileWaiting);
    // The press cannot cut the shot's cooldown short, but it must not be lost either.
    if (!toReload && _reload)
        _listeners += _reload->started.Subscribe(this, &ShootingState::OnReloadPressedWhileWaiting);
    _changeStateCoroutine = StartCoroutine(WaitThenChange(toReload));
}

engine::Routine ShootingState::WaitThenChange(bool toReload) {
    // A player switched off keeps its state until it is switched on again.
    while (true) {
        Gun* g = gun();
        PlayerController* p = owner.get();
        if ((!g || g->shotReady()) && (!p || p->isActiveAndEnabled())) break;
        co_await engine::NextFrame();
    }
    _changePending = false;
    _changeStateCoroutine = 0;
    const bool pressedAgain = _firePressedWhileWaiting;
    const bool reloadPressed = _reloadPressedWhileWaiting && !MagazineFull();
    if (PlayerController* p = owner.get()) {
        if (toReload || reloadPressed) {
            p->ChangeState<ReloadState>();
        } else {
            p->ChangeState<IdleState>();
            // The idle state never saw that press; a button still held shoots again.
            if (pressedAgain) p->GetState<IdleState>()->TakeUpHeldFire();
        }
    }
}

}  // namespace kelvane::Player
