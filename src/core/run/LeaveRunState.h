#pragma once
// Leaving the end screen: it hides, the run's score is added to the points and saved,
// the end screen's pause is lifted and the next scene loads.
#include <string>

#include "core/run/GameState.h"
#include "engine/core/Routine.h"

namespace kelvane {

class LeaveRunState : public GameState {
public:
    void Enter() override;

protected:
    /// The scene to load once the points are saved.
    virtual std::string NextScene() const = 0;
    /// A return to the title screen marks the game as played.
    virtual bool marksPlayedGame() const = 0;

private:
    engine::Routine Leave();
    void SavePoints() const;
};

}  // namespace kelvane
