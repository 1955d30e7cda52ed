#pragma once
// The lockable slots of one title screen list (characters or guns); a slot's position
// is its index in the save.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "meta/SaveData.h"

namespace kelvane {
class Unlockable;

class UnlockablesManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<Unlockable>> unlockables;

    /// A new record: entry i is true exactly when slot i is unlocked.
    UnlockData unlockData() const;
    /// Applies saved flags, adapting the record's length to the slot count in place.
    /// Locked slots keep their object's active state, so hidden slots stay hidden.
    void LoadData(UnlockData* data);
};

}  // namespace kelvane
