/*
 * Offers up to three devil powerups while the game is paused. Enter draws the cards, fills the
 * menu and subscribes to its confirm event and the leave button; either answer returns to the
 * fight, and Exit undoes the pause, panel and low-pass filter.
 */
#include "core/run/DevilDealState.h"

#include "core/run/CombatState.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "powerups/PowerupGenerator.h"
#include "ui/PanelAccess.h"
#include "ui/PowerupDescription.h"

namespace kelvane {

ENGINE_TYPE(DevilDealState, GameState) {}

void DevilDealState::Enter() {
    PauseGame();
    PowerupSystem::PowerupGenerator* gen = generator();
    powerupChoices = gen ? gen->GetRandomDevilProfile(3) : std::vector<PowerupSystem::Powerup*>{};
    // Clears what an earlier visit left, as the same component is entered again; it must come
    // before _menu and _leave are set, because it resets both.
    StopListening();
    engine::GameObject* go = devilDealMenu().get();
    _menu = go ? go->GetComponent<UI::PowerupMenu>() : nullptr;
    if (UI::PowerupMenu* menu = _menu.get()) {
        // The position in the draw is the card slot; with only two drawn, slots 0 and 1 are
        // filled.
        for (size_t i = 0; i < powerupChoices.size(); ++i) menu->SetData(static_cast<int>(i), powerupChoices[i]);
        _listeners += menu->ConfirmEvent.Subscribe(this, &DevilDealState::OnConfirm);
    }
    UI::ShowPanel(devilDealMenuPanel().get());
    _leave = devilDealLeaveButton();
    if (_leave) _listeners += _leave->onClick.Subscribe(this, &DevilDealState::OnLeave);
    SetLowPass(true);
}

void DevilDealState::Exit() {
    UnPauseGame();
    UI::HidePanel(devilDealMenuPanel().get());
    StopListening();
    SetLowPass(false);
}

void DevilDealState::OnDestroy() { StopListening(); }

void DevilDealState::OnConfirm(engine::Object*, PowerupSystem::Powerup* powerup) {
    if (!powerup) return;  // no card chosen: nothing to confirm
    Equip(powerup);
    // Only a taken card leaves the devil pool; walking away keeps all of them available.
    if (PowerupSystem::PowerupGenerator* gen = generator()) gen->RemoveFromDevilPool(powerup);
    BackToFight();
}

void DevilDealState::OnLeave() { ChangeState<CombatState>(); }

void DevilDealState::StopListening() {
    _listeners.Clear();
    _menu.Reset();
    _leave.Reset();
}

}  // namespace kelvane
