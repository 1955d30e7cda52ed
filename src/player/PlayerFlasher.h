#pragma once
// Keeps the player's sprite flashing every 0.5 s while anyone holds it flashing.
#include <cstdint>

#include "core/BoolToggle.h"
#include "engine/core/Component.h"

namespace kelvane {
class FlashSprite;
}

namespace kelvane::Player {

class PlayerFlasher : public engine::Behaviour {
public:
    static constexpr float kFlashPeriod = 0.5f;

    engine::Ref<FlashSprite> flasher;
    /// Counted: nested Flash calls need as many StopFlash calls.
    BoolToggle isFlashing{false};
    /// Id of the running loop, 0 when none.
    uint64_t flashCoroutine = 0;

    void Flash();
    void StopFlash();

    void OnDisable() override;

private:
    engine::Routine FlashLoop();
};

}  // namespace kelvane::Player
