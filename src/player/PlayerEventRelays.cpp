/*
 * Small components that pass the player's health and reload events on to events, objects and
 * sounds set in the scene. Each one finds its source among its parents in Start and subscribes
 * there; if the source is missing, it stays idle. The half-health relays share one path, in which
 * a change of health becomes a fraction that Holds accepts or rejects.
 */
#include "player/PlayerEventRelays.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Reflect.h"
#include "frontend/audio/SoundEffectSO.h"
#include "player/Ammo.h"
#include "player/PlayerHealth.h"

namespace kelvane::Player {

ENGINE_TYPE(OnPlayerHealedEvent, engine::Behaviour) { t.Field("onHealed", &OnPlayerHealedEvent::onHealed); }
ENGINE_TYPE(OnPlayerHurtEvent, engine::Behaviour) { t.Field("onHurt", &OnPlayerHurtEvent::onHurt); }
ENGINE_TYPE(OnPlayerHPBelowHalf, engine::Behaviour) {
    t.Field("orEqualTo", &OnPlayerHPBelowHalf::orEqualTo).Field("onHPBelowHalf", &OnPlayerHPBelowHalf::onHPBelowHalf);
}
ENGINE_TYPE(OnPlayerHPAboveHalf, OnPlayerHPBelowHalf) {}
ENGINE_TYPE(OnPlayerReloadEvent, engine::Behaviour) { t.Field("onReload", &OnPlayerReloadEvent::onReload); }
ENGINE_TYPE(ActivateGameobjectOnReload, engine::Behaviour) {
    t.Field("obj", &ActivateGameobjectOnReload::obj).Field("sfx", &ActivateGameobjectOnReload::sfx);
}
ENGINE_TYPE(SetGOActiveOnReload, ActivateGameobjectOnReload) {}

namespace {
// The player's parts sit on the player's root, among the relay's parents.
PlayerHealth* FindHealth(const engine::Component* c) { return c->GetComponentInParent<PlayerHealth>(); }
Ammo* FindAmmo(const engine::Component* c) { return c->GetComponentInParent<Ammo>(); }
}  // namespace

void OnPlayerHealedEvent::Start() {
    health = FindHealth(this);
    if (PlayerHealth* h = health.get()) _relay = h->onHealed.Subscribe(this, &OnPlayerHealedEvent::Relay);
}

void OnPlayerHurtEvent::Start() {
    health = FindHealth(this);
    if (PlayerHealth* h = health.get()) _relay = h->onHurt.Subscribe(this, &OnPlayerHurtEvent::Relay);
}

void OnPlayerHPBelowHalf::Start() {
    health = FindHealth(this);
    PlayerHealth* h = health.get();
    if (!h) return;
    _relay = h->onHealthChangedTo.Subscribe(this, &OnPlayerHPBelowHalf::OnHPChanged);
    // The subscription reports only later changes, so the starting health gets a check of its own,
    // one frame on.
    StartCoroutine(CheckNextFrame());
}

engine::Routine OnPlayerHPBelowHalf::CheckNextFrame() {
    co_await engine::NextFrame();
    // The health is looked up again because it may have gone during the wait.
    if (PlayerHealth* h = health.get()) OnHPChanged(h->hp());
}

void OnPlayerHPBelowHalf::OnHPChanged(int hp) {
    const PlayerHealth* h = health.get();
    // A maximum of 0 would divide by zero below.
    if (!h || h->maxHP() <= 0) return;
    // The casts keep the fraction: 3 of 4 gives 0.75, where integer division would give 0. No
    // earlier result is remembered, so the event is raised at every change for which Holds is
    // true, not just on crossing the mark.
    if (Holds(static_cast<float>(hp) / static_cast<float>(h->maxHP()))) onHPBelowHalf.Invoke();
}

void OnPlayerReloadEvent::Start() {
    ammo = FindAmmo(this);
    if (Ammo* a = ammo.get()) _relay = a->OnReload.Subscribe(this, &OnPlayerReloadEvent::Relay);
}

void ActivateGameobjectOnReload::Start() {
    ammo = FindAmmo(this);
    if (Ammo* a = ammo.get()) _relay = a->OnReload.Subscribe(this, &ActivateGameobjectOnReload::OnReload);
}
void ActivateGameobjectOnReload::OnReload() {
    // Only switches obj on. If it is still active at the next reload, just the sound repeats; the
    // sound also plays when no object is set.
    if (engine::GameObject* go = obj.get()) go->SetActive(true);
    if (sfx) sfx->Play();
}

}  // namespace kelvane::Player
