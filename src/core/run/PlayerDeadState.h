#pragma once
// Defeat: the light around the player closes, then the end screen shows the score and
// offers a retry or the way back to the title screen.
#include "core/run/EndScreenState.h"
#include "engine/core/Routine.h"

namespace kelvane {

class PlayerDeadState : public EndScreenState {
public:
    void Enter() override;
    void Exit() override;

private:
    engine::Routine LosingVision();
};

}  // namespace kelvane
