/*
 * Applies an upgrade to a player and later unequips the perk effects it put there. Apply and
 * ApplyStack both announce the take, apply the stat changes and equip a set of effects; they
 * differ in the set they choose. WatchPlayer remembers that set and listens for the player's
 * destruction, and PlayerGone unequips it. A null _equippedSet means there is nothing to undo.
 */
#include "powerups/Powerup.h"

#include "core/NotificationExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "frontend/localization/LocalizationSystem.h"
#include "player/PlayerController.h"
#include "stats/StatsHolder.h"

namespace kelvane::PowerupSystem {

ENGINE_TYPE(Powerup, engine::Asset) {
    t.Field("icon", &Powerup::icon)
        .Field("nameStrID", &Powerup::nameStrID)
        .Field("desStrID", &Powerup::desStrID)
        .Field("anyPrereqFulfill", &Powerup::anyPrereqFulfill)
        .Field("prereqs", &Powerup::prereqs)
        .Field("powerupTreeUIData", &Powerup::powerupTreeUIData)
        .Field("statChanges", &Powerup::statChanges)
        .Field("effects", &Powerup::effects)
        .Field("stackedEffects", &Powerup::stackedEffects);
}

ENGINE_TYPE(PowerupTreeUIData, engine::Asset) {
    t.Field("startingPowerup", &PowerupTreeUIData::startingPowerup)
        .Field("leftPowerup", &PowerupTreeUIData::leftPowerup)
        .Field("rightPowerup", &PowerupTreeUIData::rightPowerup)
        .Field("finalPowerup", &PowerupTreeUIData::finalPowerup);
}

ENGINE_TYPE(PowerupPoolProfile, engine::Asset) { t.Field("powerupPool", &PowerupPoolProfile::powerupPool); }

ENGINE_TYPE(PowerupPoolItem, void) {
    t.Field("powerup", &PowerupPoolItem::powerup).Field("numTimeRepeatable", &PowerupPoolItem::numTimeRepeatable);
}

// A copy dropped without an explicit Release still unequips its effects, while the vectors holding
// them exist.
Powerup::~Powerup() { Release(); }

std::string Powerup::nameString() const { return LocalizationSystem::GetLocalizedValue(nameStrID.key); }

std::string Powerup::description() const {
    return StatChange::Describe(statChanges, LocalizationSystem::GetLocalizedValue(desStrID.key));
}

void Powerup::Apply(Player::PlayerController* player) {
    // Sent before anything is applied, so listeners that respond at once see the player without
    // this take's stats and effects.
    PostNotification(this, AppliedNotifcation);
    WatchPlayer(player, &effects);
    ApplyStats(player);
    for (PerkSystem::PerkEffect& e : effects) e.Equip(player);
}

void Powerup::ApplyStack(Player::PlayerController* player) {
    PostNotification(this, AppliedNotifcation);
    ApplyStats(player);
    // With two effects and no stackedEffects, a repeat equips those two again; with one stacked
    // effect, only that one is equipped. This is a reference to the member vector, not a copy,
    // because WatchPlayer keeps its address.
    std::vector<PerkSystem::PerkEffect>& set = stackedEffects.empty() ? effects : stackedEffects;
    WatchPlayer(player, &set);
    for (PerkSystem::PerkEffect& e : set) e.Equip(player);
}

void Powerup::ApplyStats(Player::PlayerController* player) {
    StatsHolder* stats = player ? player->gameObject()->GetComponentInChildren<StatsHolder>(true) : nullptr;
    if (!stats) {
        engine::Log::Warning("Cannot apply stat mods. No stats holder on target game object.");
        return;
    }
    // Added on every take and not reverted by PlayerGone, which deals with effects alone.
    for (const StatChange& c : statChanges) c.Apply(*stats);
}

void Powerup::OnPlayerDestroyed(Player::PlayerController* player, std::vector<PerkSystem::PerkEffect>& equippedEffects) {
    for (PerkSystem::PerkEffect& e : equippedEffects) e.UnEquip(player);
}

void Powerup::WatchPlayer(Player::PlayerController* player, std::vector<PerkSystem::PerkEffect>* set) {
    // Without a player no set is remembered, so Release has nothing to unequip later.
    if (!player) return;
    // One take per copy; a second application on the same copy (a debugging Apply on the
    // asset) just moves the watch to the newest set.
    _player = player;
    _equippedSet = set;
    _playerWatch = player->onDestroyed.Subscribe(this, &Powerup::PlayerGone);
}

void Powerup::PlayerGone() {
    // Read before _player is cleared below, because the effects need it for UnEquip.
    Player::PlayerController* player = _player.get();
    _playerWatch.Reset();
    if (_equippedSet) OnPlayerDestroyed(player, *_equippedSet);
    // Marks the work as done, so a later Release, such as the destructor's, does not unequip
    // twice.
    _equippedSet = nullptr;
    _player = nullptr;
}

void Powerup::Release() {
    if (_equippedSet) PlayerGone();
}

}  // namespace kelvane::PowerupSystem
