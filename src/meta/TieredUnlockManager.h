#pragma once
// Every rune slot of both rune trees in a fixed order; a slot's position is its index
// in the save.
#include <vector>

#include "engine/core/Component.h"
#include "meta/SaveData.h"

namespace kelvane {
class TieredUnlockable;

class TieredUnlockManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<TieredUnlockable>> unlockables;

    /// A new record: entry i is slot i's level.
    TieredUnlockData unlockData() const;
    /// Applies saved levels, adapting the record's length to the slot count in place
    /// (new entries are 0).
    void LoadData(TieredUnlockData* data);
};

}  // namespace kelvane
