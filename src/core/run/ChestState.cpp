/*
 * Runs the chest screen from draw to return: Enter draws one powerup, hands it to the screen and
 * pauses, and either click starts the Leaving routine, which goes back to the fight. Exit then
 * gives back the pause and the low-pass filter.
 */
#include "core/run/ChestState.h"

#include "engine/core/GameObject.h"
#include "fx/ScreenFlash.h"
#include "engine/reflect/Reflect.h"
#include "powerups/PowerupGenerator.h"
#include "ui/ChestUIController.h"

namespace kelvane {

ENGINE_TYPE(ChestState, GameState) {}

void ChestState::Enter() {
    PowerupSystem::PowerupGenerator* gen = generator();
    const auto drawn = gen ? gen->GetRandomCharacterProfile(1) : std::vector<PowerupSystem::Powerup*>{};
    _currPowerup = drawn.empty() ? nullptr : drawn.front();
    // The state object is reused between visits, so old subscriptions are cleared before new ones
    // are added.
    StopListening();
    engine::GameObject* go = chestUIController().get();
    _chest = go ? go->GetComponent<UI::ChestUIController>() : nullptr;
    if (UI::ChestUIController* chest = _chest.get()) {
        // A placed chest screen flashes the run's own flash.
        if (!chest->screenFlash) chest->screenFlash = screenFlash();
        chest->SetToPowerup(_currPowerup);
        chest->Show();
        _listeners += chest->TakeClickEvent.Subscribe(this, &ChestState::OnTake);
        _listeners += chest->LeaveClickEvent.Subscribe(this, &ChestState::OnLeave);
    }
    PauseGame();
    SetLowPass(true);
}

void ChestState::Exit() {
    UnPauseGame();
    SetLowPass(false);
}

void ChestState::OnDestroy() { StopListening(); }

void ChestState::OnTake(engine::Object*) {
    Equip(_currPowerup);
    // Once taken, the powerup leaves the character pool so that later chests do not draw it.
    if (PowerupSystem::PowerupGenerator* gen = generator()) gen->RemoveFromCharacterPool(_currPowerup);
    StartCoroutine(Leaving());
}

// Leaving keeps the powerup in the pool for a later chest.
void ChestState::OnLeave(engine::Object*) { StartCoroutine(Leaving()); }

engine::Routine ChestState::Leaving() {
    // Dropped before the wait, so a second click during the half second cannot equip again or
    // start another exit.
    StopListening();
    // StopListening has just reset _chest, so the screen is looked up afresh.
    if (engine::GameObject* go = chestUIController().get())
        if (auto* chest = go->GetComponent<UI::ChestUIController>()) chest->Hide();
    // Counted in real time because the pause lasts until Exit.
    co_await engine::WaitForSecondsRealtime(0.5f);
    BackToFight();
}

void ChestState::StopListening() {
    _listeners.Clear();
    _chest.Reset();
}

}  // namespace kelvane
