/*
 * Freezes and resumes the game by pairing a nesting counter with the engine's time scale. Pausing
 * adds a holder and sets the scale to 0; unpausing removes one and restores the stored scale only
 * when no holder is left. A timed pause is a routine that goes through the same two calls, so it
 * nests with menu pauses.
 */
#include "core/PauseController.h"

#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(PauseController, engine::Behaviour) {
    // Pause is overloaded, so the casts pick one; the timed version is registered as PauseFor.
    t.Method("Pause", static_cast<void (PauseController::*)()>(&PauseController::Pause))
        .Method("UnPause", &PauseController::UnPause)
        .Method("PauseFor", static_cast<void (PauseController::*)(float)>(&PauseController::Pause));
}

void PauseController::Awake() { SharedInstance = this; }

void PauseController::Pause() {
    _isPaused.Flip();
    engine::Time::timeScale = 0;
}

void PauseController::UnPause() {
    _isPaused.UnFlip();
    // With two holders, the first UnPause leaves the scale at 0 and the second restores it.
    if (!isPaused()) engine::Time::timeScale = _timeScale;
}

void PauseController::Pause(float duration) {
    if (pauseCoroutine != 0) {
        // Only the count is given back: the new timed pause freezes the game at once.
        _isPaused.UnFlip();
        // Stopped before its own UnPause can run, otherwise the holder removed above would be
        // given back twice.
        StopCoroutine(pauseCoroutine);
        pauseCoroutine = 0;
    }
    pauseCoroutine = StartCoroutine(TimedPause(duration));
}

engine::Routine PauseController::TimedPause(float duration) {
    Pause();
    co_await engine::WaitForSecondsRealtime(duration);
    UnPause();
    pauseCoroutine = 0;
}

void PauseController::SetTimeScale(float scale) {
    _timeScale = scale;
    // While paused the value is only stored, and UnPause applies it later.
    if (!isPaused()) engine::Time::timeScale = scale;
}

ENGINE_RESET(PauseController, SharedInstance);
// Nobody holds the pause once everything is gone; its listeners went with their objects.
ENGINE_RESET_ENTRY(isPaused, {"PauseController::_isPaused",
                              [] {
                                  BoolToggle& t = PauseController::_isPaused;
                                  // Listeners go first, so the flips that unwind the count reach
                                  // none of them.
                                  t.ToggleEvent.RemoveAllListeners();
                                  while (t.GetFlipAmount() > 0) t.UnFlip();
                                  while (t.GetFlipAmount() < 0) t.Flip();
                              },
                              [] { PauseController::_isPaused.Flip(); },
                              [] {
                                  const BoolToggle& t = PauseController::_isPaused;
                                  return t.GetFlipAmount() == 0 && t.ToggleEvent.GetListenerCount() == 0;
                              }});

}  // namespace kelvane
