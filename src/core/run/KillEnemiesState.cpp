/*
 * Plays the victory sequence as one coroutine: flash and widen the light, kill the enemies, pause,
 * record the clear, then choose the next screen. The steps before the pause wait on game time,
 * those after it on real time.
 */
#include "core/run/KillEnemiesState.h"

#include "combat/Health.h"
#include "core/GameTimer.h"
#include "core/run/DifficultyInitializer.h"
#include "core/run/HasturUnlockedState.h"
#include "core/PauseController.h"
#include "core/run/RavenUnlockedState.h"
#include "enemies/MapData.h"
#include "enemies/MapInitializer.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "frontend/audio/AudioManager.h"
#include "fx/ScreenFlash.h"
#include "meta/DarknessProgress.h"
#include "meta/Loadout.h"
#include "meta/SaveSystem.h"

namespace kelvane {

ENGINE_TYPE(KillEnemiesState, EndScreenState) {}

void KillEnemiesState::Enter() {
    StartCoroutine(ClearField());
    if (GameTimer* t = GameTimer::SharedInstance.get()) t->Stop();
}

engine::Routine KillEnemiesState::ClearField() {
    if (ScreenFlash* f = screenFlash().get()) f->Flash(1);
    if (engine::GameObject* fog = playerFogRevealer().get())
        engine::Tween::scale(fog, {5, 5, 1}, 0.4f).setEase(engine::Ease::InCubic);
    // Shorter than the 0.4 second tween, so the kills begin while the light is still opening.
    co_await engine::WaitForSeconds(0.3f);

    // Reaches only objects tagged "Enemy" that carry a Health component themselves.
    for (engine::GameObject* enemy : engine::GameObject::FindGameObjectsWithTag("Enemy"))
        if (Health* h = enemy->GetComponent<Health>()) h->AutoKill(true);
    if (ScreenFlash* f = screenFlash().get()) f->Flash(4);
    co_await engine::WaitForSeconds(1.5f);

    // Pausing has to follow the game-time waits above, which would not run out while time stands
    // still.
    if (PauseController* pc = PauseController::SharedInstance.get()) pc->Pause();
    if (AudioManager* audio = AudioManager::Instance.get()) audio->FadeOutMusic(0.5f);
    co_await engine::WaitForSecondsRealtime(0.5f);

    // Without save data there is nowhere to record the clear or look up unlocks, so the plain
    // victory is shown.
    if (!SaveSystem::data) {
        ShowVictory();
        co_return;
    }
    // The clear is written with the next save, on the way out of the end screen.
    DarknessProgress::RecordClear(*SaveSystem::data, DifficultyInitializer::RunLevel(), Loadout::CharacterIndex,
                                  Loadout::GunIndex);
    // The map actually played: the selected one, or the scene's default.
    const MapData* map = SelectedMap::MapData ? SelectedMap::MapData : MapInitializer::mapInUse;
    // An empty name matches neither map below and ends in the plain victory.
    const std::string mapName = map ? map->name : std::string();
    const auto& unlocks = SaveSystem::data->characterUnlocks;
    // On "R5V_Temple" with index 8 still locked this opens the Hastur panel; once unlocked, the
    // second test fails on the map name and the victory screen follows.
    if (!UnlockData::IsUnlocked(unlocks, HasturUnlockedState::CharacterIndex) && mapName == "R5V_Temple")
        ChangeState<HasturUnlockedState>();
    else if (!UnlockData::IsUnlocked(unlocks, RavenUnlockedState::CharacterIndex) && mapName == "R5V_PumpkinPatch")
        ChangeState<RavenUnlockedState>();
    else
        ShowVictory();
}

// The pause taken in ClearField stays in force here, so the game does not resume behind the next
// screen.
void KillEnemiesState::Exit() { StopListeningToButtons(); }

}  // namespace kelvane
