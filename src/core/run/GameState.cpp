/*
 * Common ground for the run's states: Awake finds the controller, and the helpers wrap pausing,
 * equipping, the music filter and the return to the fight. Pause controller and powerup generator
 * come from the run controller first and from a live shared instance otherwise.
 */
#include "core/run/GameState.h"

#include "core/run/CombatState.h"
#include "core/PauseController.h"
#include "core/run/PlayerDeadState.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "frontend/audio/AudioManager.h"
#include "player/PlayerController.h"
#include "player/PlayerHealth.h"
#include "powerups/PlayerPerks.h"
#include "powerups/PowerupGenerator.h"

namespace kelvane {

ENGINE_TYPE(GameState, State) {}

void GameState::Awake() { owner = GetComponentInParent<GameController>(); }

void GameState::BackToFight() {
    Player::PlayerHealth* health = playerHealth().get();
    // Zero hearts already counts as dead; a missing PlayerHealth leads to combat.
    if (health && health->hp() <= 0)
        ChangeState<PlayerDeadState>();
    else
        ChangeState<CombatState>();
}

namespace {
PauseController* RunPause(PauseController* own) { return own ? own : PauseController::SharedInstance.get(); }
}  // namespace

// Looks up the controller the same way as UnPauseGame, so a hold and its release reach the same
// counter while the reference stays unchanged.
void GameState::PauseGame() {
    if (PauseController* pc = RunPause(pauseController().get())) pc->Pause();
}

void GameState::UnPauseGame() {
    if (PauseController* pc = RunPause(pauseController().get())) pc->UnPause();
}

PowerupSystem::PowerupGenerator* GameState::generator() const {
    if (engine::GameObject* go = powerupGenerator().get())
        if (auto* g = go->GetComponent<PowerupSystem::PowerupGenerator>()) return g;
    return PowerupSystem::PowerupGenerator::Instance.get();
}

void GameState::Equip(const PowerupSystem::Powerup* powerup) const {
    if (!powerup) return;
    PowerupSystem::PlayerPerks* perks = nullptr;
    if (Player::PlayerController* pc = Player::PlayerController::Instance.get())
        perks = pc->playerPerks.get();
    // Also reached when the live PlayerController exists but its playerPerks is unset; the search
    // then covers the player object and its children.
    if (!perks)
        if (engine::GameObject* go = player().get()) perks = go->GetComponentInChildren<PowerupSystem::PlayerPerks>();
    if (perks)
        perks->Equip(powerup);
    else
        engine::Log::Error("No player perks to equip {} with", powerup->path);
}

void GameState::SetLowPass(bool on) {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->SetLowPassFilter(on);
}

}  // namespace kelvane
