#pragma once
// The pause menu's list of synergies: one entry for every powerup of the run's pool
// that grows out of others, filled once the run's generator has its pool.
#include "engine/core/Component.h"

namespace kelvane::UI {

class SynergyListUI : public engine::Behaviour {
public:
    /// Copied for each synergy; it carries a SynergyDescription.
    engine::Ref<engine::GameObject> entryTemplate;
    /// Number of entries made.
    int count() const { return _count; }

    void Update() override;
    /// Fills the list from the live generator's pool; false while there is none.
    bool Fill();

private:
    bool _filled = false;
    int _count = 0;
};

}  // namespace kelvane::UI
