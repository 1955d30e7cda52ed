/*
 * Gives run-ending states their shared score screen and button handling. ShowVictory hides the
 * HUD, plays the sound, shows the screen and then connects the buttons, whose clicks switch to the
 * retry or title state.
 */
#include "core/run/EndScreenState.h"

#include "core/run/TransitionToRetryState.h"
#include "core/run/TransitionToTitleState.h"
#include "engine/reflect/Reflect.h"
#include "frontend/EndScreenUIC.h"
#include "frontend/audio/SoundEffectSO.h"
#include "meta/ScoreCalculator.h"

namespace kelvane {

ENGINE_TYPE(EndScreenState, GameState) {}

void EndScreenState::ShowEndScreen(bool survived) {
    EndScreenUIC* screen = endScreenUIC().get();
    if (!screen) return;
    // Scores are filled in before the screen is shown; without a calculator it is shown with its
    // scores untouched.
    if (const ScoreCalculator* calc = ScoreCalculator::SharedInstance.get()) screen->SetScores(calc->GetScore());
    screen->Show(survived);
}

void EndScreenState::ShowVictory() {
    if (engine::GameObject* h = hud().get()) h->SetActive(false);
    if (SoundEffectSO* sfx = youSurvivedSFX()) sfx->Play();
    ShowEndScreen(true);
    ListenToButtons();
}

void EndScreenState::ListenToButtons() {
    // Clearing first makes repeated calls harmless: each button keeps one subscription, so one
    // click changes state once.
    StopListeningToButtons();
    if (engine::Button* b = retryRunButton().get()) _buttons += b->onClick.Subscribe(this, &EndScreenState::OnRetry);
    if (engine::Button* b = quitToTitleButton().get()) _buttons += b->onClick.Subscribe(this, &EndScreenState::OnQuit);
}

void EndScreenState::StopListeningToButtons() { _buttons.Clear(); }

void EndScreenState::OnDestroy() { StopListeningToButtons(); }

void EndScreenState::OnRetry() { ChangeState<TransitionToRetryState>(); }
void EndScreenState::OnQuit() { ChangeState<TransitionToTitleState>(); }

}  // namespace kelvane
