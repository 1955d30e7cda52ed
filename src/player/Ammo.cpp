/*
 * Keeps the round count of one gun's magazine and raises an event whenever it is written. The
 * ceiling is not stored: max() asks the gun each time, so the clamps in UseAmmo and GainAmmo
 * follow stat changes at once. Start fills the magazine, then listens to the MaxAmmo stat until
 * OnDestroy.
 */
#include "player/Ammo.h"

#include <algorithm>

#include "core/NotificationExtensions.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "player/Gun.h"
#include "stats/BaseException.h"
#include "stats/StatsHolder.h"

namespace kelvane::Player {

ENGINE_TYPE(Ammo, engine::Behaviour) {
    t.Field("gun", &Ammo::gun)
        .Field("OnReload", &Ammo::OnReload)
        .Field("OnAmmoGained", &Ammo::OnAmmoGained)
        .Field("OnAmmoChanged", &Ammo::OnAmmoChanged)
        .Field("OnMaxAmmoChanged", &Ammo::OnMaxAmmoChanged)
        .Method("Reload", &Ammo::Reload)
        .Method("UseAmmo", &Ammo::UseAmmo)
        .Method("GainAmmo", &Ammo::GainAmmo);
}

int32_t Ammo::max() const {
    const Gun* g = gun.get();
    return g ? g->maxAmmo() : 0;
}

void Ammo::Start() {
    if (!gun) gun = GetComponent<Gun>();
    if (!gun) engine::Log::Error("Ammo: no gun on {}", gameObject()->name);
    Reload();
    OnAmmoChanged.Invoke(amount);
    OnMaxAmmoChanged.Invoke(max());
    if (const Gun* g = gun.get()) _stats = g->Stats();
    if (StatsHolder* s = _stats.get())
        _maxAmmoStat = (*s)[StatType::MaxAmmo].ChangedEvent.Subscribe(this, &Ammo::OnMaxAmmoStatChanged);
}

void Ammo::OnDestroy() {
    _maxAmmoStat.Reset();
    _stats = {};
}

// Only the maximum is announced; amount stays as it was until the next reload, spend or gain.
void Ammo::OnMaxAmmoStatChanged(StatMod*) { OnMaxAmmoChanged.Invoke(max()); }

void Ammo::Reload() {
    amount = max();
    OnAmmoChanged.Invoke(amount);
    OnReload.Invoke();
}

void Ammo::UseAmmo(int32_t a) {
    if (infiniteAmmo.value()) return;
    BaseException veto(true);
    PostNotification(this, ShouldConsumeAmmoCheck, &veto);
    // An observer vetoes by moving the toggle off its default, which leaves the amount untouched
    // and raises no event.
    if (veto.toggle != veto.defaultToggle) return;
    // With 2 rounds left and a = 3, the result of -1 is clamped to 0.
    amount = std::clamp(amount - a, 0, max());
    OnAmmoChanged.Invoke(amount);
}

void Ammo::GainAmmo(int32_t v) {
    amount = std::clamp(amount + v, 0, max());
    OnAmmoChanged.Invoke(amount);
    OnAmmoGained.Invoke();
}

}  // namespace kelvane::Player
