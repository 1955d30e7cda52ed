/*
 * Gives game states their shared steps: finding the owning controller among the parents, returning
 * to the fight, pausing, and switching the low-pass filter.
 */
#include "core/GameState.h"

#include "core/CombatState.h"
#include "core/PauseController.h"
#include "core/PlayerDeadState.h"
#include "engine/reflect/Reflect.h"
#include "frontend/AudioManager.h"
#include "player/PlayerHealth.h"

namespace kelvane {

ENGINE_TYPE(GameState, State) {}

void GameState::Awake() { owner = GetComponentInParent<GameController>(); }

// A missing health component counts as alive: hp 0 leads to PlayerDeadState, hp 1 or no component
// to CombatState.
void GameState::BackToFight() {
    Player::PlayerHealth* health = playerHealth().get();
    if (health && health->hp() <= 0)
        ChangeState<PlayerDeadState>();
    else
        ChangeState<CombatState>();
}

namespace {
// May still return null, so both callers test the result.
PauseController* RunPause(PauseController* own) { return own ? own : PauseController::SharedInstance.get(); }
}  // namespace

void GameState::PauseGame() {
    if (PauseController* pc = RunPause(pauseController().get())) pc->Pause();
}

void GameState::UnPauseGame() {
    if (PauseController* pc = RunPause(pauseController().get())) pc->UnPause();
}

void GameState::SetLowPass(bool on) {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->SetLowPassFilter(on);
}

}  // namespace kelvane
