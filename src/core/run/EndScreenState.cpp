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
    StopListeningToButtons();
    _retry = retryRunButton();
    _quit = quitToTitleButton();
    if (engine::Button* b = _retry.get()) b->onClick.AddListener(this, &EndScreenState::OnRetry);
    if (engine::Button* b = _quit.get()) b->onClick.AddListener(this, &EndScreenState::OnQuit);
}

void EndScreenState::StopListeningToButtons() {
    if (engine::Button* b = _retry.get()) b->onClick.RemoveListener(this, &EndScreenState::OnRetry);
    if (engine::Button* b = _quit.get()) b->onClick.RemoveListener(this, &EndScreenState::OnQuit);
    _retry.Reset();
    _quit.Reset();
}

void EndScreenState::OnDestroy() { StopListeningToButtons(); }

void EndScreenState::OnRetry() { ChangeState<TransitionToRetryState>(); }
void EndScreenState::OnQuit() { ChangeState<TransitionToTitleState>(); }

}  // namespace kelvane
