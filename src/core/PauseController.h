#pragma once
// The nested pause counter: every Pause must be matched by an UnPause before the game
// runs again. Paused means the engine's time scale is 0, so scaled timers, movement and
// routines stop while menus (real time) go on.
#include <cstdint>

#include "core/BoolToggle.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace kelvane {

class PauseController : public engine::Behaviour {
public:
    /// The scene's instance, set on creation.
    static inline engine::Ref<PauseController> SharedInstance;
    /// The pause nesting counter; one per process, kept across scene loads.
    static inline BoolToggle _isPaused{false};
    /// True while some holder keeps the game paused.
    static bool isPaused() { return _isPaused.value(); }

    /// Id of the running timed pause, or 0.
    uint64_t pauseCoroutine = 0;
    /// Time scale restored when the last pause ends.
    float _timeScale = 1.0f;

    void Awake() override;

    /// Adds a holder and freezes the game.
    void Pause();
    /// Removes a holder; the game runs again once nobody holds the pause.
    void UnPause();
    /// Freezes the game for duration real seconds, replacing a timed pause that runs.
    void Pause(float duration);
    /// Applied at once unless paused, otherwise when the last pause ends.
    void SetTimeScale(float scale);

private:
    engine::Routine TimedPause(float duration);
};

}  // namespace kelvane
