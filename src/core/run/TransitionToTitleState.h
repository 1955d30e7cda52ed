#pragma once
// Quit: back to the title screen, with the game marked as played.
#include "core/run/LeaveRunState.h"

namespace kelvane {

class TransitionToTitleState : public LeaveRunState {
protected:
    std::string NextScene() const override { return "TitleScreen"; }
    bool marksPlayedGame() const override { return true; }
};

}  // namespace kelvane
