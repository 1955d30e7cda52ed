#pragma once
// A map entry that opens only once a given darkness is unlocked; until then its slot is
// locked and a line says what it takes.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace kelvane {
class Unlockable;
}

namespace kelvane::Title {

class UnlockAtDarkness : public engine::Behaviour {
public:
    engine::Ref<Unlockable> unlockable;
    int32_t darknessReq = 0;
    /// The unlock condition, shown while locked.
    engine::Ref<engine::Text> unlockConTMP;

    void CheckUnlock(int diffUnlocked);
};

}  // namespace kelvane::Title
