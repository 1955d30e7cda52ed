#pragma once
// Victory on a timed map: the light opens up, every enemy on the field dies, the game
// pauses, and a map that grants a character moves on to its unlock panel; any other
// victory ends on the end screen's survived panel.
#include "core/run/EndScreenState.h"
#include "engine/core/Routine.h"

namespace kelvane {

class KillEnemiesState : public EndScreenState {
public:
    void Enter() override;
    void Exit() override;

private:
    engine::Routine ClearField();
};

}  // namespace kelvane
