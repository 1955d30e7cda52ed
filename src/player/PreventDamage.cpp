/*
 * Runs a shield as a cycle: Charge arms PlayerHealth, a prevented hit starts Recharge, and
 * Recharge ends in Charge again. The wait after a hit has two parts, half a second of
 * invincibility and then the counted cooldown, and _isActive stays true through the first.
 * Deactivating the object stops the routine, so OnDisable records what was cut off and OnEnable
 * resumes it.
 */
#include "player/PreventDamage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "player/PlayerController.h"
#include "player/PlayerHealth.h"

namespace kelvane::Player {

ENGINE_TYPE(PreventDamage, engine::Behaviour) {
    t.Field("cooldownTime", &PreventDamage::cooldownTime, engine::FieldRange::AtLeast(0))
        .Field("OnDamagePrevented", &PreventDamage::OnDamagePrevented)
        .Field("OnCooldownDone", &PreventDamage::OnCooldownDone)
        .Method("ReduceCDTimer", &PreventDamage::ReduceCDTimer);
}

void PreventDamage::Start() {
    cooldownRate = StatMod();
    if (PlayerController* controller = GetComponentInParent<PlayerController>()) {
        PlayerHealth* health = nullptr;
        if (engine::GameObject* holder = controller->playerHealth.get()) health = holder->GetComponentInChildren<PlayerHealth>();
        if (!health) health = controller->gameObject()->GetComponentInChildren<PlayerHealth>();
        playerHealth = health;
    }
    if (PlayerHealth* health = playerHealth.get())
        _damagePrevented = health->onDamagePrevented.Subscribe(this, &PreventDamage::OnHealthPreventedDamage);
    _started = true;
    Charge();
}

void PreventDamage::Charge() {
    if (PlayerHealth* health = playerHealth.get()) health->isProtected = true;
    _isActive = true;
    OnCooldownDone.Invoke();
}

void PreventDamage::OnHealthPreventedDamage() {
    if (_waitCooldownCoroutine != 0) return;
    _waitCooldownCoroutine = StartCoroutine(Recharge(true));
}

engine::Routine PreventDamage::Recharge(bool withInvincibility) {
    if (withInvincibility) {
        OnDamagePrevented.Invoke();
        PlayerHealth* health = playerHealth.get();
        if (health) {
            // PlayerHealth has already dropped its protection, so without this flip the next
            // harmful touch could cost hearts at once.
            health->isInvincible.Flip();
            _holdsInvincibility = true;
        }
        co_await engine::WaitForSeconds(0.5f);
        if (_holdsInvincibility) {
            _holdsInvincibility = false;
            if ((health = playerHealth.get())) health->isInvincible.UnFlip();
        }
        _isActive = false;
        _timer = 0.0f;
    }
    // finalCooldown is read anew each frame, so a changed cooldownRate takes effect mid-recharge;
    // ReduceCDTimer adds to the same _timer.
    while (_timer < finalCooldown()) {
        co_await engine::NextFrame();
        _timer += engine::Time::deltaTime;
    }
    Charge();
    _waitCooldownCoroutine = 0;
}

void PreventDamage::ReduceCDTimer(float seconds) {
    if (!_isActive) _timer += seconds;
}

void PreventDamage::OnEnable() {
    if (!_rechargeInterrupted) return;
    _rechargeInterrupted = false;
    // Needed when the cut came during the invincibility, where _isActive was still true and
    // ReduceCDTimer would do nothing.
    _isActive = false;
    _waitCooldownCoroutine = StartCoroutine(Recharge(false));
}

void PreventDamage::OnDisable() {
    if (gameObject()->activeInHierarchy() || _waitCooldownCoroutine == 0) return;  // routines only stop with the object
    _waitCooldownCoroutine = 0;
    // _timer is kept when counting had begun: cut off at 4 of 10 seconds, the shield needs 6 more
    // after it returns.
    _rechargeInterrupted = _started;
    if (_holdsInvincibility) {  // cut off before the recharge began counting
        _holdsInvincibility = false;
        _timer = 0.0f;
        if (PlayerHealth* health = playerHealth.get()) health->isInvincible.UnFlip();
    }
}

void PreventDamage::OnDestroy() { _damagePrevented.Reset(); }

}  // namespace kelvane::Player
