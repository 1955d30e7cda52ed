/*
 * Pauses the run to present one powerup and equips it when the button is pressed. Enter reads the
 * powerup from the halo's description component and keeps the pointer for OnTake, which equips it
 * and starts Leaving. The game is unpaused in Exit, so it stays frozen until the change to
 * CombatState.
 */
#include "core/run/RaduvHaloState.h"

#include "core/run/CombatState.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "ui/PanelAccess.h"
#include "ui/PowerupDescription.h"

namespace kelvane {

ENGINE_TYPE(RaduvHaloState, GameState) {}

void RaduvHaloState::Enter() {
    engine::GameObject* go = haloUI().get();
    auto* shown = go ? go->GetComponent<UI::PowerupDescription>() : nullptr;
    _currPowerup = shown ? shown->data() : nullptr;
    UI::ShowPanel(haloUIPanel().get());
    StopListening();
    _take = takeHaloButton();
    if (_take) _listeners += _take->onClick.Subscribe(this, &RaduvHaloState::OnTake);
    PauseGame();
    SetLowPass(true);
}

void RaduvHaloState::Exit() {
    UnPauseGame();
    SetLowPass(false);
}

void RaduvHaloState::OnDestroy() { StopListening(); }

void RaduvHaloState::OnTake() {
    Equip(_currPowerup);
    StartCoroutine(Leaving());
}

engine::Routine RaduvHaloState::Leaving() {
    // Detached before the wait, so a second press cannot equip the powerup again.
    StopListening();
    UI::HidePanel(haloUIPanel().get());
    // Real time is needed here, since the pause lasts until Exit.
    co_await engine::WaitForSecondsRealtime(0.5f);
    ChangeState<CombatState>();
}

void RaduvHaloState::StopListening() {
    _listeners.Clear();
    _take.Reset();
}

}  // namespace kelvane
