#pragma once
// Returns a copy to its pool (or destroys it) a fixed time of game time after it was
// enabled. The countdown holds while the game is paused.
#include "engine/core/Component.h"

namespace kelvane {

class TimeToLive : public engine::Behaviour {
public:
    /// Seconds of scaled time between enabling and deactivation.
    float lifetime = 0.0f;
    /// Destroy the object instead of deactivating it.
    bool willDestroy = false;

    void OnEnable() override;
    void OnDisable() override;
    /// Cancels the pending deactivation and schedules it again, lifetime from now.
    void Refresh();
    /// Destroys the object when willDestroy is set, else deactivates it.
    void Deactivate();
};

}  // namespace kelvane
