#pragma once
// Triggers on the player's own events: shots, reloads, ammunition and hearts. Each
// remembers the component it listens to, so unequipping leaves that same one.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "perks/Trigger.h"

namespace kelvane::Player {
class Ammo;
class Gun;
class PlayerHealth;
}  // namespace kelvane::Player

namespace kelvane::PerkSystem::Triggers {

/// Fires on every shotsToTrigger-th shot of the gun.
class OnShootTrigger : public Trigger {
public:
    int32_t shotsToTrigger = 0;
    int32_t _shotCounter = 0;
    void OnEquip(Player::PlayerController* player) override;
    void OnUnEquip(Player::PlayerController* player) override;

private:
    void OnShoot();
    engine::Subscription _shots;
};

/// Fires on each reload of the live player's ammunition.
class OnReloadTrigger : public Trigger {
public:
    void OnEquip(Player::PlayerController* player) override;
    void OnUnEquip(Player::PlayerController* player) override;

private:
    void OnReload();
    engine::Subscription _reloads;
};

/// Base of the triggers that read each new ammunition amount.
class AmmoChangedTrigger : public Trigger {
public:
    void OnEquip(Player::PlayerController* player) override;
    void OnUnEquip(Player::PlayerController* player) override;

protected:
    virtual bool Accepts(int32_t amount, const Player::Ammo& ammo) const = 0;

private:
    void OnAmmoChanged(int32_t amount);
    engine::Ref<Player::Ammo> _ammo;
    engine::Subscription _changes;
};

/// Fires when the magazine holds exactly ammoAmount.
class OnAmmoRemainTrigger : public AmmoChangedTrigger {
public:
    int32_t ammoAmount = 0;

protected:
    bool Accepts(int32_t amount, const Player::Ammo& ammo) const override;
};

/// Fires when exactly ammoUsed rounds are missing from a full magazine (at least 1 round).
class OnAmmoUsedTrigger : public AmmoChangedTrigger {
public:
    int32_t ammoUsed = 0;

protected:
    bool Accepts(int32_t amount, const Player::Ammo& ammo) const override;
};

/// Fires when the magazine runs dry.
class OnLastAmmoTrigger : public AmmoChangedTrigger {
protected:
    bool Accepts(int32_t amount, const Player::Ammo& ammo) const override;
};

/// Base of the triggers on one of the player health's plain events.
class PlayerHealthTrigger : public Trigger {
public:
    void OnEquip(Player::PlayerController* player) override;
    void OnUnEquip(Player::PlayerController* player) override;

protected:
    virtual engine::Event<>& Source(Player::PlayerHealth& health) const = 0;

private:
    void OnEvent();
    engine::Subscription _events;
};

class OnPlayerHealTrigger : public PlayerHealthTrigger {
protected:
    engine::Event<>& Source(Player::PlayerHealth& health) const override;
};
class OnPlayerHurtTrigger : public PlayerHealthTrigger {
protected:
    engine::Event<>& Source(Player::PlayerHealth& health) const override;
};
class OnSHPGainedTrigger : public PlayerHealthTrigger {
protected:
    engine::Event<>& Source(Player::PlayerHealth& health) const override;
};
class OnSHPLostTrigger : public PlayerHealthTrigger {
protected:
    engine::Event<>& Source(Player::PlayerHealth& health) const override;
};

/// The live player's scene object: the target of triggers that act on the player.
engine::GameObject* LivePlayerObject();
/// "Every n-th": counts the event; true (and the counter back at 0) on the n-th.
bool CountTo(int32_t& counter, int32_t n);

}  // namespace kelvane::PerkSystem::Triggers
