/*
 * Registers the title scene's widgets, starts its state machine in InitState and copies the
 * screens' progress into the save record. Capture is static and takes the controller, so Save here
 * and the states' own Save share one path. It reads the live widgets, which therefore have to be
 * filled from the record, as InitState does, before the first capture.
 */
#include "frontend/title/TitleScreenController.h"

#include "engine/audio/AudioClip.h"
#include "engine/input/InputActionAsset.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frontend/title/DifficultyController.h"
#include "frontend/title/RuneTree.h"
#include "frontend/title/TitleScreenStates.h"
#include "frontend/title/UnlockAtDarkness.h"
#include "meta/PointsTracker.h"
#include "meta/SaveSystem.h"
#include "meta/TieredUnlockManager.h"
#include "meta/UnlockablesManager.h"
#include "meta/VictoryAchievedUI.h"
#include "ui/extensions/Menu.h"

namespace kelvane::Title {

ENGINE_TYPE_NAMED("Title.TitleScreenController", TitleScreenController, StateMachine) {
// The field list that declares the members in the header also registers them, so a widget added
// there gets both; the member's name becomes its registered key.
#define KELVANE_TITLE_REGISTER(Type, name) t.Field(#name, &TitleScreenController::name);
    KELVANE_TITLE_FIELDS(KELVANE_TITLE_REGISTER)
#undef KELVANE_TITLE_REGISTER
    t.Method("Save", &TitleScreenController::Save);
}

void TitleScreenController::Start() { ChangeState<InitState>(); }

void TitleScreenController::Save() { Capture(*this); }

void TitleScreenController::Capture(TitleScreenController& c) {
    if (!SaveSystem::data) SaveSystem::data = SaveData{};
    SaveData& d = *SaveSystem::data;
    d.points = PointsTracker::pts();
    // A widget that isn't assigned leaves its part of the record as it was. Fields not touched
    // here, such as checkedRunes and difficultyUnlocked, are written out with the values they
    // already hold.
    if (UnlockablesManager* m = c.characterUnlocker.get()) d.characterUnlocks = m->unlockData();
    if (UnlockablesManager* m = c.gunUnlocker.get()) d.gunUnlocks = m->unlockData();
    if (TieredUnlockManager* m = c.runeUnlocker.get()) d.runeUnlocks = m->unlockData();
    if (VictoryAchievedUI* v = c.characterVictories.get()) d.characterHighestClear = v->victories();
    if (VictoryAchievedUI* v = c.gunVictories.get()) d.gunHighestClear = v->victories();
    if (RuneTreeUI* t = c.swordRuneTree.get()) d.swordRuneSelections = t->GetSelections();
    if (RuneTreeUI* t = c.shieldRuneTree.get()) d.shieldRuneSelections = t->GetSelections();
    SaveSystem::Save();
}

}  // namespace kelvane::Title
