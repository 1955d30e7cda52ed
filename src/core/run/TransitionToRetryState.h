#pragma once
// Retry: a fresh run of the scene being played.
#include "core/run/LeaveRunState.h"

namespace kelvane {

class TransitionToRetryState : public LeaveRunState {
protected:
    /// The battle scene reloads itself (a test arena retries as the arena).
    std::string NextScene() const override;
    bool marksPlayedGame() const override { return false; }
};

}  // namespace kelvane
