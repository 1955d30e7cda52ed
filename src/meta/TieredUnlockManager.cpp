/*
 * Copies levels between the rune slots and a save record, matching them purely by list position.
 * Reordering the list would hand saved levels to other slots. An empty reference is skipped but
 * still occupies its index.
 */
#include "meta/TieredUnlockManager.h"

#include "engine/reflect/Reflect.h"
#include "meta/TieredUnlockable.h"

namespace kelvane {

ENGINE_TYPE(TieredUnlockManager, engine::Behaviour) { t.Field("unlockables", &TieredUnlockManager::unlockables); }

TieredUnlockData TieredUnlockManager::unlockData() const {
    TieredUnlockData d(static_cast<int>(unlockables.size()));
    for (size_t i = 0; i < unlockables.size(); ++i)
        if (const TieredUnlockable* u = unlockables[i].get()) d.unlocks[i] = u->level();
    return d;
}

void TieredUnlockManager::LoadData(TieredUnlockData* data) {
    TieredUnlockData local(static_cast<int>(unlockables.size()));
    if (!data) data = &local;
    // Resizing first keeps every index in range: 3 saved entries for 5 slots gain two zeros.
    data->unlocks.resize(unlockables.size(), 0);
    for (size_t i = 0; i < unlockables.size(); ++i)
        if (TieredUnlockable* u = unlockables[i].get()) u->SetLevel(data->unlocks[i]);
}

}  // namespace kelvane
