#pragma once
// The player's way of taking powerups: every take works on a fresh working copy, so each
// take has its own triggers, counters and limits; the first take of an asset is applied
// and kept, later takes are stacked.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace kelvane::Player {
class PlayerController;
}

namespace kelvane::PowerupSystem {

class GunEvolution;
class Powerup;

class PlayerPerks : public engine::Behaviour {
public:
    engine::Ref<Player::PlayerController> player;

    /// Takes a powerup (an asset, or a working copy standing for it): a first take applies
    /// a copy and keeps it in equippedPerks, a repeat take stacks a new copy.
    void Equip(const Powerup* perk);
    /// Takes a gun evolution: applies a working copy, not listed among the powerups.
    void Equip(const GunEvolution* gunEvo);
    /// The evolutions taken, as their working copies, in order.
    const std::vector<std::unique_ptr<GunEvolution>>& gunEvolutions() const { return _gunEvolutions; }

    /// One working copy per distinct powerup taken, in the order of first takes.
    const std::vector<std::unique_ptr<Powerup>>& equippedPerks() const { return _equippedPerks; }
    /// True when a copy of this powerup's asset has been taken.
    bool Has(const Powerup* perk) const;
    /// Number of takes of this powerup's asset (first plus repeats).
    int TakeCount(const Powerup* perk) const;

    PlayerPerks();
    ~PlayerPerks() override;
    void OnDestroy() override;

    std::vector<std::unique_ptr<Powerup>> _equippedPerks;

private:
    Player::PlayerController* Target() const;
    // Repeat takes are not listed as equipped, but their effects stay subscribed and
    // must live as long as the player.
    std::vector<std::unique_ptr<Powerup>> _stackedCopies;
    std::vector<std::unique_ptr<GunEvolution>> _gunEvolutions;
};

}  // namespace kelvane::PowerupSystem
