/*
 * Triggers fed directly by the events of the player's gun, ammo and health. Equipping drops any
 * earlier subscription and makes a new one, unequipping drops it, and in between the handlers
 * raise the trigger with the live player's object as target. If the component is missing at equip,
 * nothing is subscribed and the trigger stays silent until it is equipped again. The ammo and
 * health triggers each share a base that does the subscribing, so their subclasses supply only a
 * test or a choice of event.
 */
#include "perks/triggers/PlayerEventTriggers.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "player/Ammo.h"
#include "player/Gun.h"
#include "player/PlayerController.h"
#include "player/PlayerHealth.h"

namespace kelvane::PerkSystem::Triggers {

ENGINE_TYPE(OnShootTrigger, Trigger) { t.Field("shotsToTrigger", &OnShootTrigger::shotsToTrigger); }
ENGINE_TYPE(OnReloadTrigger, Trigger) {}
ENGINE_TYPE(AmmoChangedTrigger, Trigger) {}
ENGINE_TYPE(OnAmmoRemainTrigger, AmmoChangedTrigger) { t.Field("ammoAmount", &OnAmmoRemainTrigger::ammoAmount); }
ENGINE_TYPE(OnAmmoUsedTrigger, AmmoChangedTrigger) { t.Field("ammoUsed", &OnAmmoUsedTrigger::ammoUsed); }
ENGINE_TYPE(OnLastAmmoTrigger, AmmoChangedTrigger) {}
ENGINE_TYPE(PlayerHealthTrigger, Trigger) {}
ENGINE_TYPE(OnPlayerHealTrigger, PlayerHealthTrigger) {}
ENGINE_TYPE(OnPlayerHurtTrigger, PlayerHealthTrigger) {}
ENGINE_TYPE(OnSHPGainedTrigger, PlayerHealthTrigger) {}
ENGINE_TYPE(OnSHPLostTrigger, PlayerHealthTrigger) {}

engine::GameObject* LivePlayerObject() {
    Player::PlayerController* p = Player::PlayerController::Instance.get();
    return p ? p->gameObject() : nullptr;
}

// Returns true on every n-th call and starts over. With n = 3 the counter goes 1, 2, then 3, which
// returns true and sets it back to 0. An n of 1 or less returns true on every call, since the
// counter is already 1 at the first test. The counter belongs to the caller, so each trigger
// counts for itself.
bool CountTo(int32_t& counter, int32_t n) {
    counter += 1;
    if (counter < n) return false;
    counter = 0;
    return true;
}

// A copy dropped while still equipped leaves its source's listeners with its subscription.
void OnShootTrigger::OnEquip(Player::PlayerController* player) {
    _shots.Reset();
    if (Player::Gun* g = player ? player->gun.get() : nullptr) _shots = g->OnShoot.Subscribe(this, &OnShootTrigger::OnShoot);
}

void OnShootTrigger::OnUnEquip(Player::PlayerController*) { _shots.Reset(); }

void OnShootTrigger::OnShoot() {
    if (CountTo(_shotCounter, shotsToTrigger)) RaiseTrigger(LivePlayerObject());
}

void OnReloadTrigger::OnEquip(Player::PlayerController* player) {
    Player::PlayerController* live = Player::PlayerController::Instance.get();
    // The live player takes precedence, and the argument is used only when there is none.
    if (!live) live = player;
    _reloads.Reset();
    if (Player::Ammo* a = live ? live->ammo.get() : nullptr) _reloads = a->OnReload.Subscribe(this, &OnReloadTrigger::OnReload);
}

void OnReloadTrigger::OnUnEquip(Player::PlayerController*) { _reloads.Reset(); }

void OnReloadTrigger::OnReload() { RaiseTrigger(LivePlayerObject()); }

void AmmoChangedTrigger::OnEquip(Player::PlayerController* player) {
    _changes.Reset();
    // Kept beside the subscription because the event delivers only the amount, while Accepts also
    // gets the ammo component.
    _ammo = player ? player->ammo.get() : nullptr;
    if (Player::Ammo* a = _ammo.get()) _changes = a->OnAmmoChanged.Subscribe(this, &AmmoChangedTrigger::OnAmmoChanged);
}

void AmmoChangedTrigger::OnUnEquip(Player::PlayerController*) {
    _changes.Reset();
    _ammo = nullptr;
}

void AmmoChangedTrigger::OnAmmoChanged(int32_t amount) {
    Player::Ammo* a = _ammo.get();
    // The reference may have become null since equip, in which case the change is ignored.
    if (a && Accepts(amount, *a)) RaiseTrigger(LivePlayerObject());
}

// Only the new amount counts, not the direction: with ammoAmount 3, a change from 4 to 3 and one
// from 2 to 3 both match.
bool OnAmmoRemainTrigger::Accepts(int32_t amount, const Player::Ammo&) const { return amount == ammoAmount; }

bool OnAmmoUsedTrigger::Accepts(int32_t amount, const Player::Ammo& ammo) const {
    // Compares the rounds missing from a full magazine, not a running total of shots. With a
    // maximum of 6 and ammoUsed 2 it matches at 4 rounds, however that amount was reached. A
    // maximum below 1 is taken as 1.
    return std::max(ammo.max(), 1) - amount == ammoUsed;
}

bool OnLastAmmoTrigger::Accepts(int32_t amount, const Player::Ammo&) const { return amount == 0; }

void PlayerHealthTrigger::OnEquip(Player::PlayerController* player) {
    engine::GameObject* holder = player ? player->playerHealth.get() : nullptr;
    _events.Reset();
    // Source needs a real component, so the subclass is asked for its event only after this null
    // test.
    if (Player::PlayerHealth* h = holder ? holder->GetComponent<Player::PlayerHealth>() : nullptr)
        _events = Source(*h).Subscribe(this, &PlayerHealthTrigger::OnEvent);
}

void PlayerHealthTrigger::OnUnEquip(Player::PlayerController*) { _events.Reset(); }

void PlayerHealthTrigger::OnEvent() { RaiseTrigger(LivePlayerObject()); }

// These return references to the events inside the health component, so the base subscribes to the
// event that is raised and not to a copy.
engine::Event<>& OnPlayerHealTrigger::Source(Player::PlayerHealth& h) const { return h.onHealed; }
engine::Event<>& OnPlayerHurtTrigger::Source(Player::PlayerHealth& h) const { return h.onHurt; }
engine::Event<>& OnSHPGainedTrigger::Source(Player::PlayerHealth& h) const { return h.onGainedSHP; }
engine::Event<>& OnSHPLostTrigger::Source(Player::PlayerHealth& h) const { return h.onLostSHP; }

}  // namespace kelvane::PerkSystem::Triggers
