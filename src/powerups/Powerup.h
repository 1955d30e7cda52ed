#pragma once
// One upgrade card: stat changes applied on every take and perk effects equipped on the
// player. Pools and prerequisites hold the authored asset; the player always applies a
// working copy (PlayerPerks::Equip), which counts as the same powerup as its asset.
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/reflect/Asset.h"
#include "frontend/localization/LocalizedString.h"
#include "perks/PerkEffect.h"
#include "stats/StatChange.h"

namespace engine {
class Sprite;
}

namespace kelvane::Player {
class PlayerController;
}

namespace kelvane::PowerupSystem {

class PowerupTreeUIData;

class Powerup : public engine::Asset {
public:
    /// Posted on every application, first or repeat, with the applied copy as sender.
    static inline const std::string AppliedNotifcation = "Powerup.AppliedNotifcation";

    engine::Sprite* icon = nullptr;
    LocalizedString nameStrID;
    LocalizedString desStrID;
    /// Prerequisite mode: true = any one suffices, false = all are needed.
    bool anyPrereqFulfill = false;
    /// A powerup with prerequisites is a synergy.
    std::vector<Powerup*> prereqs;
    /// Synergy tree shown with the card; may be unset.
    PowerupTreeUIData* powerupTreeUIData = nullptr;
    /// Applied on every take.
    std::vector<StatChange> statChanges;
    /// Equipped on the first take, and on repeats when stackedEffects is empty.
    std::vector<PerkSystem::PerkEffect> effects;
    /// Equipped on each repeat take when it holds at least one effect.
    std::vector<PerkSystem::PerkEffect> stackedEffects;

    Powerup() = default;
    Powerup(const Powerup&) = delete;
    Powerup& operator=(const Powerup&) = delete;
    ~Powerup() override;

    /// The localized name.
    std::string nameString() const;
    /// One line per stat change, then the localized description text.
    std::string description() const;

    /// First take: notifies, arranges the unequip at the player's destruction, applies
    /// the stats, then equips every effect in order.
    void Apply(Player::PlayerController* player);
    /// Repeat take: notifies, applies the stats, then equips stackedEffects (or effects
    /// when there are none) and arranges their unequip.
    void ApplyStack(Player::PlayerController* player);
    /// Applies statChanges to the first StatsHolder on the player or its children.
    void ApplyStats(Player::PlayerController* player);
    /// Unequips the given effects, in order.
    void OnPlayerDestroyed(Player::PlayerController* player, std::vector<PerkSystem::PerkEffect>& equippedEffects);
    /// Unequips what this copy equipped if the player has not gone yet, and stops
    /// listening for the player's destruction; PlayerPerks calls it before dropping a copy.
    void Release();

    /// The authored asset this is a working copy of, or this asset itself.
    const Powerup* asset() const { return _source ? _source : this; }
    /// True for the same asset and for any working copy of it.
    bool IsSame(const Powerup* other) const { return other && other->asset() == asset(); }
    /// Marks this as a working copy of source (PlayerPerks does it).
    void SetSource(const Powerup* source) { _source = source ? source->asset() : nullptr; }

private:
    void WatchPlayer(Player::PlayerController* player, std::vector<PerkSystem::PerkEffect>* set);
    void PlayerGone();
    const Powerup* _source = nullptr;
    engine::Ref<Player::PlayerController> _player;
    engine::Subscription _playerWatch;
    std::vector<PerkSystem::PerkEffect>* _equippedSet = nullptr;
};

/// Display data of a synergy tree: a start, its two branches and the synergy they lead to.
class PowerupTreeUIData : public engine::Asset {
public:
    Powerup* startingPowerup = nullptr;
    Powerup* leftPowerup = nullptr;
    Powerup* rightPowerup = nullptr;
    Powerup* finalPowerup = nullptr;
};

/// An authored pool: a powerup listed n times gives n pool entries.
class PowerupPoolProfile : public engine::Asset {
public:
    std::vector<Powerup*> powerupPool;
};

/// One pool entry. It leaves its pool when taken while its count is exactly 1; a count
/// of 0 or below never runs out.
struct PowerupPoolItem {
    Powerup* powerup = nullptr;
    int32_t numTimeRepeatable = 0;
};

}  // namespace kelvane::PowerupSystem
