#pragma once
// One evolution of a gun, taken at level 20: stat changes, perk effects, and maybe an
// evolved gun that replaces the current one. Like a powerup without prerequisites,
// pools, stacking or the applied notification; the player applies a working copy.
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "frontend/localization/LocalizedString.h"
#include "perks/PerkEffect.h"
#include "player/GunData.h"
#include "stats/StatChange.h"

namespace engine {
class Sprite;
}

namespace kelvane::Player {
class PlayerController;
}

namespace kelvane::PowerupSystem {

class GunEvolution : public Player::GunEvolutionEntry {
public:
    engine::Sprite* icon = nullptr;
    LocalizedString nameStrID;
    LocalizedString desStrID;
    /// The evolved gun; unset keeps the current gun.
    Player::GunData* gunData = nullptr;
    std::vector<StatChange> statChanges;
    std::vector<PerkSystem::PerkEffect> effects;

    GunEvolution() = default;
    GunEvolution(const GunEvolution&) = delete;
    GunEvolution& operator=(const GunEvolution&) = delete;
    ~GunEvolution() override;

    std::string nameString() const;
    /// One line per stat change, then the localized description text.
    std::string description() const;

    /// Arranges the unequip at the player's destruction, applies the stats, equips the
    /// effects in order, then loads the evolved gun if there is one.
    void Apply(Player::PlayerController* player);
    void ApplyStats(Player::PlayerController* player);
    void OnPlayerDestroyed(Player::PlayerController* player, std::vector<PerkSystem::PerkEffect>& equippedEffects);
    /// Unequips now if the player has not gone yet; PlayerPerks calls it before dropping the copy.
    void Release();

private:
    void PlayerGone();
    engine::Ref<Player::PlayerController> _player;
    engine::Subscription _playerWatch;
    bool _equipped = false;
};

}  // namespace kelvane::PowerupSystem
