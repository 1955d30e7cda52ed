#pragma once
// The opening of a run: the game waits paused while the light around the player opens
// up, then the fight starts.
#include <cstdint>

#include "core/run/GameState.h"
#include "engine/core/Routine.h"

namespace kelvane {

class InitState : public GameState {
public:
    /// Id of the running scale tween of the fog revealer.
    int32_t fogRevealTweenID = 0;

    void Enter() override;
    void Exit() override;

private:
    /// Runs on real time and with tweens that ignore the time scale: the game is paused.
    engine::Routine Reveal();
};

}  // namespace kelvane
