/*
 * Plays out a defeat: Enter stops the timer, sets the AI repel flag, disables the camera rig and
 * starts LosingVision, which shrinks the light in two steps and then swaps the HUD for the end
 * screen. The buttons are listened to from the start, while that coroutine is still running. Exit
 * drops the listeners, hides the two lists and lifts the audio filter.
 */
#include "core/run/PlayerDeadState.h"

#include "core/run/CameraRig.h"
#include "core/GameTimer.h"
#include "core/PauseController.h"
#include "enemies/ai/AIController.h"
#include "enemies/MapData.h"
#include "enemies/MapInitializer.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "frontend/audio/AudioManager.h"
#include "frontend/audio/SoundEffectSO.h"

namespace kelvane {

ENGINE_TYPE(PlayerDeadState, EndScreenState) {}

namespace {
void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
}  // namespace

void PlayerDeadState::Enter() {
    if (GameTimer* t = GameTimer::SharedInstance.get()) t->Stop();
    if (AIController* ai = AIController::SharedInstance.get()) ai->playerRepel = true;
    if (CameraRig* rig = playerCameraRig().get()) rig->SetEnabled(false);
    StartCoroutine(LosingVision());
    ListenToButtons();
    if (AudioManager* audio = AudioManager::Instance.get()) audio->SetLowPassFilter(true);
}

engine::Routine PlayerDeadState::LosingVision() {
    if (engine::GameObject* fog = playerFogRevealer().get())
        engine::Tween::scale(fog, {0.7f, 0.7f, 1}, 1.0f).setEase(engine::Ease::OutBack);
    // The first shrink takes 1 second, so the light rests at 0.7 for half a second before it
    // closes.
    co_await engine::WaitForSeconds(1.5f);
    // Looked up again because the object may have gone during the wait.
    if (engine::GameObject* fog = playerFogRevealer().get())
        engine::Tween::scale(fog, {0, 0, 1}, 1.0f).setEase(engine::Ease::InCubic);
    if (AudioManager* audio = AudioManager::Instance.get()) audio->FadeOutMusic(0.5f);
    co_await engine::WaitForSeconds(0.5f);

    SetShown(hud().get(), false);
    if (SoundEffectSO* sfx = youDiedSFX()) sfx->Play();
    ShowEndScreen(false);
    SetShown(powerupListUI().get(), true);
    SetShown(loadoutUI().get(), true);
    // Pausing comes after the last wait, so no wait in this coroutine has to run while the game is
    // paused.
    if (PauseController* pc = PauseController::SharedInstance.get()) pc->Pause();
    // A selected map wins over the one in use; if both are null, the leaderboard panel is left
    // alone.
    const MapData* map = SelectedMap::MapData ? SelectedMap::MapData : MapInitializer::mapInUse;
    // Leaderboards are not connected: the endless panel is shown, the submission has no effect.
    if (map && map->endless) SetShown(leaderBoardPanel().get(), true);
}

void PlayerDeadState::Exit() {
    StopListeningToButtons();
    SetShown(powerupListUI().get(), false);
    SetShown(loadoutUI().get(), false);
    if (AudioManager* audio = AudioManager::Instance.get()) audio->SetLowPassFilter(false);
}

}  // namespace kelvane
