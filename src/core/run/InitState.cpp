/*
 * Opens a run behind a pause: Enter takes the hold, starts the reveal and fades in the music,
 * while Reveal scales the fog object, shows the HUD and switches to combat. Exit then releases the
 * hold and the music filter.
 */
#include "core/run/InitState.h"

#include "core/run/CombatState.h"
#include "core/PauseController.h"
#include "enemies/MapData.h"
#include "enemies/MapInitializer.h"
#include "frontend/audio/AudioManager.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"

namespace kelvane {

ENGINE_TYPE(InitState, GameState) {}

void InitState::Enter() {
    if (PauseController* pc = PauseController::SharedInstance.get()) pc->Pause();
    StartCoroutine(Reveal());
    if (AudioManager* audio = AudioManager::Instance.get()) {
        audio->SetLowPassFilter(true);
        // Each map may bring its own night's music.
        const MapData* map = MapInitializer::MapForThisRun();
        // A map without music of its own, or no map at all, falls back to the controller's battle
        // track.
        audio->PlayMusic(map && map->music ? map->music : battleMusic());
        audio->FadeInMusic(0.5f);
    }
}

engine::Routine InitState::Reveal() {
    co_await engine::WaitForSecondsRealtime(0.5f);
    if (engine::GameObject* fog = playerFogRevealer().get()) {
        // The light first springs to half size, then grows to full. Each tween is awaited because
        // both scale the same object, and both must ignore the time scale to move during the
        // pause.
        fogRevealTweenID =
            engine::Tween::scale(fog, {0.5f, 0.5f, 1}, 0.5f).setEase(engine::Ease::OutBack).setIgnoreTimeScale(true).id;
        while (engine::Tween::isTweening(fogRevealTweenID)) co_await engine::NextFrame();
        fogRevealTweenID =
            engine::Tween::scale(fog, {1, 1, 1}, 0.5f).setEase(engine::Ease::InOutCubic).setIgnoreTimeScale(true).id;
        while (engine::Tween::isTweening(fogRevealTweenID)) co_await engine::NextFrame();
    }
    if (engine::GameObject* h = hud().get()) h->SetActive(true);
    ChangeState<CombatState>();
}

void InitState::Exit() {
    if (PauseController* pc = PauseController::SharedInstance.get()) pc->UnPause();
    if (AudioManager* audio = AudioManager::Instance.get()) audio->SetLowPassFilter(false);
}

}  // namespace kelvane
