/*
 * Start fetches the shared controller and arms the timer, Update runs it down, and Pause passes
 * the request on when the timer allows it.
 */
#include "core/Minipause.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(Minipause, engine::Behaviour) {
    t.Field("hasCooldown", &Minipause::hasCooldown).Field("cd", &Minipause::cd).Method("Pause", &Minipause::Pause);
}

void Minipause::Start() {
    _cdTimer = cd;
    // Read in Start because the controller publishes itself in Awake.
    PC = PauseController::SharedInstance;
}

void Minipause::Update() {
    if (hasCooldown && _cdTimer > 0) _cdTimer -= engine::Time::deltaTime;
}

void Minipause::Pause(float duration) {
    if (!PC) {
        engine::Log::Error("Minipause: there is no pause controller for {}", gameObject()->name);
        return;
    }
    if (!hasCooldown) {
        PC->Pause(duration);
        return;
    }
    if (_cdTimer <= 0) PC->Pause(duration);
    // Refused calls restart it too: with cd at 2, calls one second apart freeze the game once at
    // most.
    _cdTimer = cd;
}

}  // namespace kelvane
