/*
 * Turns the health's invincibility toggle into paired Flash and StopFlash calls on the flasher.
 */
#include "player/InvincibilityFlash.h"

#include "engine/reflect/Reflect.h"
#include "player/PlayerFlasher.h"
#include "player/PlayerHealth.h"

namespace kelvane::Player {

ENGINE_TYPE(InvincibilityFlash, engine::Behaviour) {
    t.Field("health", &InvincibilityFlash::health).Field("flasher", &InvincibilityFlash::flasher);
}

void InvincibilityFlash::OnEnable() {
    if (!health) health = GetComponentInParent<PlayerHealth>();
    PlayerHealth* h = health.get();
    if (!h) return;
    _watch = h->isInvincible.ToggleEvent.Subscribe(this, &InvincibilityFlash::OnInvincibleChanged);
    // Invincibility may have begun before the subscription, so the current value is applied at
    // once.
    OnInvincibleChanged(&h->isInvincible, h->isInvincible.value());
}

void InvincibilityFlash::OnDisable() {
    _watch.Reset();
    OnInvincibleChanged(nullptr, false);
}

void InvincibilityFlash::OnInvincibleChanged(BoolToggle*, bool on) {
    PlayerFlasher* f = flasher.get();
    // Repeated values stop here: two "on" reports in a row give one Flash, later matched by one
    // StopFlash.
    if (!f || on == _holding) return;
    _holding = on;
    if (on)
        f->Flash();
    else
        f->StopFlash();
}

}  // namespace kelvane::Player
