/*
 * Applies a gun evolution to a player and unequips its perk effects when the player or this copy
 * goes. Apply subscribes to the player's onDestroyed before it changes anything. That event,
 * Release and the destructor all lead to PlayerGone, and _equipped makes sure the effects are
 * unequipped once per Apply. Stat changes and the loaded gun are not taken back there.
 */
#include "powerups/GunEvolution.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "frontend/localization/LocalizationSystem.h"
#include "player/Gun.h"
#include "player/PlayerController.h"
#include "stats/StatsHolder.h"

namespace kelvane::PowerupSystem {

ENGINE_TYPE(GunEvolution, Player::GunEvolutionEntry) {
    t.Field("icon", &GunEvolution::icon)
        .Field("nameStrID", &GunEvolution::nameStrID)
        .Field("desStrID", &GunEvolution::desStrID)
        .Field("gunData", &GunEvolution::gunData)
        .Field("statChanges", &GunEvolution::statChanges)
        .Field("effects", &GunEvolution::effects);
}

GunEvolution::~GunEvolution() { Release(); }

std::string GunEvolution::nameString() const { return LocalizationSystem::GetLocalizedValue(nameStrID.key); }

std::string GunEvolution::description() const {
    return StatChange::Describe(statChanges, LocalizationSystem::GetLocalizedValue(desStrID.key));
}

void GunEvolution::Apply(Player::PlayerController* player) {
    if (player) {
        _player = player;
        _equipped = true;
        _playerWatch = player->onDestroyed.Subscribe(this, &GunEvolution::PlayerGone);
    }
    ApplyStats(player);
    for (PerkSystem::PerkEffect& e : effects) e.Equip(player);
    if (gunData && player)
        if (Player::Gun* gun = player->gun.get()) gun->LoadGun(gunData);
}

void GunEvolution::ApplyStats(Player::PlayerController* player) {
    StatsHolder* stats = player ? player->gameObject()->GetComponentInChildren<StatsHolder>(true) : nullptr;
    // A missing player ends up here too: a warning is logged and no stat changes.
    if (!stats) {
        engine::Log::Warning("Cannot apply stat mods. No stats holder on target game object.");
        return;
    }
    for (const StatChange& c : statChanges) c.Apply(*stats);
}

void GunEvolution::OnPlayerDestroyed(Player::PlayerController* player, std::vector<PerkSystem::PerkEffect>& equippedEffects) {
    for (PerkSystem::PerkEffect& e : equippedEffects) e.UnEquip(player);
}

void GunEvolution::PlayerGone() {
    Player::PlayerController* player = _player.get();
    // The watch is dropped before the effects are unequipped, so the event cannot call back in
    // while that runs.
    _playerWatch.Reset();
    if (_equipped) OnPlayerDestroyed(player, effects);
    _equipped = false;
    _player = nullptr;
}

void GunEvolution::Release() {
    // Makes repeated calls harmless: after an explicit Release, the one from the destructor finds
    // _equipped false and does nothing.
    if (_equipped) PlayerGone();
}

}  // namespace kelvane::PowerupSystem
