#include "player/ReloadState.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Slider.h"
#include "frontend/audio/SoundEffectSO.h"
#include "player/Ammo.h"
#include "player/DisabledState.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/IdleState.h"
#include "player/PlayerController.h"
#include "player/ShootingState.h"

namespace kelvane::Player {

ENGINE_TYPE(ReloadState, PlayerState) {}

void ReloadState::Enter() {
    PlayerController* p = owner.get();
    if (!p) return;
    StopShooting();
    p->moveSpeedMultiplier = 1;
    p->faceMouse = false;

    _fire = Action("Fire");
    _ammo = ammo();
    if (_fire) _listeners += _fire->started.Subscribe(this, &ReloadState::OnFireStarted);
    if (Ammo* a = _ammo.get()) _listeners += a->OnAmmoChanged.Subscribe(this, &ReloadState::OnAmmoChanged);
    _listeners += p->disableAction.ToggleEvent.Subscribe(this, &ReloadState::OnDisableAction);

    if (!reloadCoroutine) reloadCoroutine = StartCoroutine(ReloadTimer());
    Gun* g = gun();
    if (g) g->SetAnimationTrigger("Reload");
    SoundEffectSO* sfx = g && g->gunData && g->gunData->reloadSFXOverride ? g->gunData->reloadSFXOverride
                                                                          : p->reloadStartSFX;
    if (sfx) sfx->Play();
}

void ReloadState::Exit() {
    _listeners.Clear();
    _fire = nullptr;
    _ammo = {};
    if (Gun* g = gun()) g->SetAnimationTrigger("Still");
}

void ReloadState::OnDisable() {
    // Switching the object off ended the timer; coming back in this state starts a new one.
    if (!gameObject()->activeInHierarchy()) reloadCoroutine = 0;
}

void ReloadState::StopReloadTimer() {
    if (reloadCoroutine) StopCoroutine(reloadCoroutine);
    reloadCoroutine = 0;
}

void ReloadState::OnFireStarted(Context&) {
    if (!IsCurrent() || MagazineEmpty() || Paused()) return;
    owner->ChangeState<ShootingState>();
    // Progress is a local of the routine, so stopping it discards the reload and the next one
    // starts from zero. The stopped routine can no longer hide the bar, hence the call below.
    StopReloadTimer();
    ShowReloadBar(false);
}

void ReloadState::OnAmmoChanged(int32_t amount) {
    if (!IsCurrent()) return;
    // Only a fully pressed trigger resumes shooting here; a value of 0.5 does not. The timer is
    // deliberately not stopped and still refills the magazine later.
    if (amount > 0 && FireValue() == 1.0f) owner->ChangeState<ShootingState>();
}

void ReloadState::OnDisableAction(BoolToggle*, bool value) {
    if (!IsCurrent() || !value) return;
    owner->ChangeState<DisabledState>();
    StopReloadTimer();
    ShowReloadBar(false);
}

// Runs on scaled time, so a pause holds the reload where it is.
engine::Routine ReloadState::ReloadTimer() {
    ShowReloadBar(true);
    Gun* g = gun();
    // The duration is read once, so later changes to the gun do not affect this reload. Without a
    // gun it is 0 and the loop is skipped.
    const float duration = g ? g->reloadDuration() : 0.0f;
    float elapsed = 0.0f;
    if (engine::Slider* bar = reloadBar()) bar->SetValue(0.0f);
    while (elapsed < duration) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime;
        engine::Slider* bar = reloadBar();
        // With a duration of 2, 0.5 seconds elapsed shows 0.25. The bar is fetched again after
        // each wait rather than held across frames.
        if (bar && elapsed < duration) bar->SetValue(elapsed / duration);
    }
    if (Ammo* a = ammo()) a->Reload();
    if (PlayerController* p = owner.get()) {
        if (p->reloadEndSFX) p->reloadEndSFX->Play();
        // A timer that outlived its state (rounds gained with fire held went back to
        // shooting) only fills the magazine: the state the player is in now decides what
        // follows, and an action lock taken since stays.
        if (IsCurrent() && !p->disableAction.value()) {
            // Any pressure on the trigger is enough here, unlike the full press OnAmmoChanged asks
            // for.
            if (FireValue() != 0.0f)
                p->ChangeState<ShootingState>();
            else
                p->ChangeState<IdleState>();
        }
    }
    ShowReloadBar(false);
    reloadCoroutine = 0;
}

}  // namespace kelvane::Player
