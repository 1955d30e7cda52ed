/*
 * CheckUnlock compares the highest unlocked value with the requirement and drives both the entry's
 * lock and its condition line from that one result.
 */
#include "frontend/title/UnlockAtDarkness.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Text.h"
#include "meta/Unlockable.h"

namespace kelvane::Title {

ENGINE_TYPE_NAMED("Title.UnlockAtDarkness", UnlockAtDarkness, engine::Behaviour) {
    t.Field("unlockable", &UnlockAtDarkness::unlockable)
        .Field("darknessReq", &UnlockAtDarkness::darknessReq, engine::FieldRange::Between(0, 15))
        .Field("unlockConTMP", &UnlockAtDarkness::unlockConTMP);
}

void UnlockAtDarkness::CheckUnlock(int diffUnlocked) {
    // Meeting the requirement exactly unlocks: with darknessReq 3, a diffUnlocked of 2 stays
    // locked and 3 opens.
    const bool locked = diffUnlocked < darknessReq;
    if (Unlockable* u = unlockable.get()) {
        if (locked) u->Lock();
        else u->Unlock();
    }
    if (engine::Text* t = unlockConTMP.get()) t->gameObject()->SetActive(locked);
}

}  // namespace kelvane::Title
