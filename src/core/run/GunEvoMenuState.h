#pragma once
// Level 20: the gun glows, three of its evolutions are offered, and the pick is the
// gun's new form.
#include <vector>

#include "core/run/GameState.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "ui/InfoEventArgs.h"

namespace kelvane {
namespace UI {
class Menu;
}
namespace Player {
class GunData;
}
namespace PowerupSystem {
class GunEvolution;
}

class GunEvoMenuState : public GameState {
public:
    /// Kept for the level-up's shape; evolutions are drawn instead.
    std::vector<PowerupSystem::Powerup*> powerupChoices;
    /// The evolutions offered by entries 0, 1 and 2, as indices into the gun's list.
    std::vector<int> drawnEvolutions;

    void Enter() override;
    void Exit() override;
    void OnDestroy() override;

    void OnEntryClicked(engine::Object* sender, const UI::InfoEventArgs<int>& args);

    /// n distinct indices in [0, available), each drawn uniformly until it is new.
    /// Fewer than n available is a content fault: it logs and offers what there is.
    static std::vector<int> DrawDistinct(int available, int n);

private:
    engine::Routine Opening();
    engine::Routine Closing(int entry);
    /// The gun whose evolutions are offered: the loadout's choice, else the gun held.
    const Player::GunData* EvolvingGun() const;
    /// The evolution at index i of the evolving gun's list, or null.
    const PowerupSystem::GunEvolution* EvolutionAt(int i) const;
    int AvailableEvolutions() const;
    void StopListening();
    engine::Subscriptions _listeners;
    engine::Ref<UI::Menu> _menu;
};

}  // namespace kelvane
