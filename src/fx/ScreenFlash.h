#pragma once
// White flashes over the whole screen: a panel shown and hidden in quick succession on
// real time, so it also flashes while the game is paused.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace kelvane {

class ScreenFlash : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> flashPanel;

    /// Flashes numTimes; a call during a flash cancels it and starts none.
    void Flash(int numTimes);
    bool isFlashing() const { return _flashRoutine != 0; }

    /// Deactivation stops the routine; the next Flash starts afresh.
    void OnDisable() override { _flashRoutine = 0; }

private:
    engine::Routine FlashRoutine(int numTimes);
    uint64_t _flashRoutine = 0;
};

}  // namespace kelvane
