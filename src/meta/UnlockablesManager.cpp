/*
 * Translates between the slots' lock state and a list of saved flags, one per position. LoadData
 * goes through each slot's own Lock or Unlock, so its look and state change together.
 */
#include "meta/UnlockablesManager.h"

#include "engine/reflect/Reflect.h"
#include "meta/Unlockable.h"

namespace kelvane {

ENGINE_TYPE(UnlockablesManager, engine::Behaviour) { t.Field("unlockables", &UnlockablesManager::unlockables); }

UnlockData UnlockablesManager::unlockData() const {
    UnlockData d(static_cast<int>(unlockables.size()));
    for (size_t i = 0; i < unlockables.size(); ++i) {
        const Unlockable* u = unlockables[i].get();
        // An empty reference is saved as locked, which keeps later slots at their index.
        d.unlocks[i] = u && !u->IsLocked();
    }
    return d;
}

void UnlockablesManager::LoadData(UnlockData* data) {
    UnlockData local(static_cast<int>(unlockables.size()));
    if (!data) data = &local;
    data->unlocks.resize(unlockables.size(), false);
    for (size_t i = 0; i < unlockables.size(); ++i) {
        Unlockable* u = unlockables[i].get();
        if (!u) continue;
        if (data->unlocks[i]) {
            // Unlock does not activate the slot's own object.
            u->gameObject()->SetActive(true);
            u->Unlock();
        } else {
            u->Lock();
        }
    }
}

}  // namespace kelvane
