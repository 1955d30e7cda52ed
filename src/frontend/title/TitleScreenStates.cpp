/*
 * Runs the title flow from loading the save, through the main menu, character, gun, mode and map
 * screens, to the battle scene. Each state reaches the widgets through its owner, attaches its
 * handlers on entry or after a short wait, and detaches them on exit. The select panel outlives
 * single states: the main menu shows it, and the character screen's back step or the start of a
 * map hides it. Choices travel on in Loadout and SelectedMap, while progress goes through the save
 * record, captured when a loadout or rune screen is left.
 */
#include "frontend/title/TitleScreenStates.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frontend/audio/AudioManager.h"
#include "frontend/options/OptionsSetter.h"
#include "frontend/title/DifficultyController.h"
#include "frontend/title/RuneTree.h"
#include "frontend/title/TitleMenus.h"
#include "frontend/title/UnlockAtDarkness.h"
#include "meta/Loadout.h"
#include "meta/PointsTracker.h"
#include "meta/SaveSystem.h"
#include "meta/TieredUnlockManager.h"
#include "meta/UnlockablesManager.h"
#include "meta/VictoryAchievedUI.h"
#include "ui/PanelAccess.h"
#include "ui/extensions/Menu.h"

namespace kelvane::Title {

// The states register no fields of their own, since they look up their widgets through the owner
// at run time.
ENGINE_TYPE_NAMED("Title.TitleScreenState", TitleScreenState, State) {}
ENGINE_TYPE_NAMED("Title.InitState", InitState, TitleScreenState) {}
ENGINE_TYPE_NAMED("Title.TitleMainMenuState", TitleMainMenuState, TitleScreenState) {}
ENGINE_TYPE_NAMED("Title.LangaugeState", LangaugeState, TitleScreenState) {}
ENGINE_TYPE_NAMED("Title.OptionsMenuState", OptionsMenuState, TitleScreenState) {}
ENGINE_TYPE_NAMED("Title.LoadoutScreenState", LoadoutScreenState, TitleScreenState) {}
ENGINE_TYPE_NAMED("Title.CharacterSelectState", CharacterSelectState, LoadoutScreenState) {}
ENGINE_TYPE_NAMED("Title.GunSelectState", GunSelectState, LoadoutScreenState) {}
ENGINE_TYPE_NAMED("Title.RuneMenuState", RuneMenuState, TitleScreenState) {}
ENGINE_TYPE_NAMED("Title.RuneMenuCharacterState", RuneMenuCharacterState, RuneMenuState) {}
ENGINE_TYPE_NAMED("Title.RuneMenuGunState", RuneMenuGunState, RuneMenuState) {}
ENGINE_TYPE_NAMED("Title.StartScreenState", StartScreenState, TitleScreenState) {}
ENGINE_TYPE_NAMED("Title.ModeSelectState", ModeSelectState, StartScreenState) {}
ENGINE_TYPE_NAMED("Title.MapSelectState", MapSelectState, StartScreenState) {}
ENGINE_TYPE_NAMED("Title.WaitToLoadIntoBattleState", WaitToLoadIntoBattleState, TitleScreenState) {}

namespace {
void Show(engine::GameObject* go) { UI::ShowPanel(go); }
void Hide(engine::GameObject* go) { UI::HidePanel(go); }
void SetInteractable(engine::GameObject* go, bool value) {
    if (!go) return;
    if (auto* p = go->GetComponent<UIExtensions::Panel>()) p->SetInteractable(value);
}
// Null when there is no owner, no input asset or no such action, so callers test the result before
// adding a listener. The action is enabled here, and no state disables it again on leaving.
engine::InputAction* CancelAction(TitleScreenController* o) {
    engine::InputAction* a = o && o->input ? o->input->FindAction("UI/Cancel") : nullptr;
    if (a) a->Enable();
    return a;
}
void SetArrow(TitleScreenController* o, bool on) {
    if (engine::Image* arrow = o ? o->checkRunesPromptArrow.get() : nullptr) arrow->gameObject()->SetActive(on);
}
}  // namespace

// ---- base ----

void TitleScreenState::Awake() {
    // Climbs from this object towards the root and stops at the nearest controller. For a state on
    // a child of the controller's object, the first pass finds nothing and the second finds it.
    // With none on the way the owner stays null, and ChangeState and Save then do nothing.
    for (engine::Transform* t = transform(); t && !_owner; t = t->parent())
        _owner = t->gameObject()->GetComponent<TitleScreenController>();
}

void TitleScreenState::Save() {
    if (TitleScreenController* o = owner()) TitleScreenController::Capture(*o);
}

// ---- InitState ----

void InitState::Enter() {
    // The main menu follows only after Wait's half second, while the loading below is done within
    // this call, so the screens are filled before the player can reach them.
    StartCoroutine(Wait());
    TitleScreenController* o = owner();
    if (!o) return;
    if (AudioManager* audio = AudioManager::Instance.get()) {
        audio->PlayMusic(o->titleScreenMusic);
        audio->FadeInMusic(5.0f);
    }
    // Has to come before the next line, which dereferences the record. The widgets below are
    // filled from it because a later Capture copies their contents back over the same fields.
    SaveSystem::Load();
    SaveData& d = *SaveSystem::data;
    // The unlocks are optional in the record; one that was never stored is passed on as a null
    // pointer, not as an empty set.
    if (UnlockablesManager* m = o->characterUnlocker.get()) m->LoadData(d.characterUnlocks ? &*d.characterUnlocks : nullptr);
    if (UnlockablesManager* m = o->gunUnlocker.get()) m->LoadData(d.gunUnlocks ? &*d.gunUnlocks : nullptr);
    if (TieredUnlockManager* m = o->runeUnlocker.get()) m->LoadData(d.runeUnlocks ? &*d.runeUnlocks : nullptr);
    if (VictoryAchievedUI* v = o->characterVictories.get())
        v->SetProperties(d.characterHighestClear ? &*d.characterHighestClear : nullptr);
    if (VictoryAchievedUI* v = o->gunVictories.get()) v->SetProperties(d.gunHighestClear ? &*d.gunHighestClear : nullptr);
    PointsTracker::SetPts(d.points);
    // A stored 20 counts as 15 and a stored -1 as 0. The selector and both gates get this same
    // bounded value, while the record keeps its own.
    const int darkness = std::clamp(d.difficultyUnlocked, 0, 15);
    if (DifficultyController* dc = o->difficultyController.get()) dc->Init(darkness);
    if (UnlockAtDarkness* gate = o->templeUnlocker.get()) gate->CheckUnlock(darkness);
    if (UnlockAtDarkness* gate = o->pumpkinPatchUnlocker.get()) gate->CheckUnlock(darkness);
    if (RuneTreeUI* t = o->swordRuneTree.get()) t->SetSelections(d.swordRuneSelections ? &*d.swordRuneSelections : nullptr);
    if (RuneTreeUI* t = o->shieldRuneTree.get()) t->SetSelections(d.shieldRuneSelections ? &*d.shieldRuneSelections : nullptr);
}

engine::Routine InitState::Wait() {
    co_await engine::WaitForSeconds(0.5f);
    if (TitleScreenController* o = owner()) {
        if (engine::Image* cover = o->screenCover.get()) cover->gameObject()->SetActive(false);
        o->ChangeState<TitleMainMenuState>();
    }
}

// ---- main menu ----

void TitleMainMenuState::Enter() {
    engine::InputSystem::Get().SetCursorVisible(true);
    StartCoroutine(ShowRoutine());
}

engine::Routine TitleMainMenuState::ShowRoutine() {
    TitleScreenController* o = owner();
    if (!o) co_return;
    if (engine::Animator* eyes = o->eyes.get()) eyes->SetTrigger("Open");
    co_await engine::WaitForSeconds(0.3f);
    Show(o->logoPanel.get());
    Show(o->leavesPanel.get());
    if (UIExtensions::Menu* m = o->mainMenu.get()) {
        m->Show();
        m->onClick.AddListener(this, &TitleMainMenuState::OnClick);
        // Set only once the listener is really attached, since the state may be left during the
        // wait above; Exit uses it to know whether there is anything to remove.
        _listening = true;
    }
    Show(o->vidovudavPanel.get());
}

void TitleMainMenuState::OnClick(int index) {
    switch (index) {
    // The loadout entry plays a closing transition before it changes state, while the other two
    // change at once and leave hiding the menu to Exit.
    case 0: StartCoroutine(LoadoutTransition()); break;
    case 1: ChangeState<LangaugeState>(); break;
    case 2: ChangeState<OptionsMenuState>(); break;
    // Quit (3) is the entry's own ExitGame.
    default: break;
    }
}

engine::Routine TitleMainMenuState::LoadoutTransition() {
    TitleScreenController* o = owner();
    if (!o) co_return;
    Hide(o->logoPanel.get());
    Hide(o->leavesPanel.get());
    if (engine::Animator* eyes = o->eyes.get()) {
        // An Open trigger that the animator has not consumed yet would otherwise stay pending
        // beside Close.
        eyes->ResetTrigger("Open");
        eyes->SetTrigger("Close");
    }
    if (UIExtensions::Menu* m = o->mainMenu.get()) {
        // This state remains current during the wait below, so the listener goes first; a second
        // press would otherwise start a second transition.
        m->onClick.RemoveListener(this, &TitleMainMenuState::OnClick);
        _listening = false;
        m->Hide();
    }
    Hide(o->vidovudavPanel.get());
    co_await engine::WaitForSeconds(0.2f);
    // The character and gun states don't show this panel themselves, so it has to be up before the
    // first of them is entered.
    Show(o->selectPanel.get());
    // Kept as the last step because this state's Exit stops its coroutines, this one included.
    ChangeState<CharacterSelectState>();
}

void TitleMainMenuState::Exit() {
    // Without this, a ShowRoutine still waiting would show the menu and attach its listener after
    // the state was left.
    StopAllCoroutines();
    TitleScreenController* o = owner();
    if (UIExtensions::Menu* m = o ? o->mainMenu.get() : nullptr) {
        m->Hide();
        if (_listening) m->onClick.RemoveListener(this, &TitleMainMenuState::OnClick);
    }
    _listening = false;
}

// ---- language and options ----

void LangaugeState::Enter() {
    TitleScreenController* o = owner();
    if (!o) return;
    // Only the logo makes room here; the leaves stay up. The main menu's ShowRoutine brings the
    // logo back.
    Hide(o->logoPanel.get());
    if (UIExtensions::Menu* m = o->languageMenu.get()) {
        m->Show();
        // Any entry leads back to the main menu, whatever its index, just as cancel does; this
        // state does nothing with the language picked.
        m->onClick.AddListener(this, &LangaugeState::OnClick);
        m->onCancel.AddListener(this, &LangaugeState::Back);
    }
}

void LangaugeState::Back() { ChangeState<TitleMainMenuState>(); }

void LangaugeState::Exit() {
    TitleScreenController* o = owner();
    if (UIExtensions::Menu* m = o ? o->languageMenu.get() : nullptr) {
        m->Hide();
        m->onClick.RemoveListener(this, &LangaugeState::OnClick);
        m->onCancel.RemoveListener(this, &LangaugeState::Back);
    }
}

void OptionsMenuState::Enter() {
    TitleScreenController* o = owner();
    if (!o) return;
    if (UIExtensions::Menu* m = o->optionsMenu.get()) {
        // Done on each entry and before the menu is shown, so the refresh is not seen happening.
        if (OptionsSetter* options = m->GetComponent<OptionsSetter>()) options->Refresh();
        m->Show();
        m->onClick.AddListener(this, &OptionsMenuState::OnClick);
        m->onCancel.AddListener(this, &OptionsMenuState::Back);
    }
}

// The first entry goes back; the others are the options' own business.
void OptionsMenuState::OnClick(int index) {
    if (index == 0) Back();
}
void OptionsMenuState::Back() { ChangeState<TitleMainMenuState>(); }

void OptionsMenuState::Exit() {
    TitleScreenController* o = owner();
    if (UIExtensions::Menu* m = o ? o->optionsMenu.get() : nullptr) {
        m->Hide();
        m->onClick.RemoveListener(this, &OptionsMenuState::OnClick);
        m->onCancel.RemoveListener(this, &OptionsMenuState::Back);
    }
}

// ---- character and gun screens ----

void LoadoutScreenState::StartShowing() { StartCoroutine(ShowRoutine()); }

void LoadoutScreenState::SetScreenInteractable(bool value) {
    TitleScreenController* o = owner();
    if (!o) return;
    SetInteractable(o->selectPanel.get(), value);
    // Asks menu() and not the stored _menu, which is empty until Listen has run; the gun screen
    // calls this on entry, before that point.
    if (UIExtensions::Menu* m = menu()) m->SetInteractable(value);
}

void LoadoutScreenState::OnRunesClicked() {
    // The screen stays visible behind the rune trees but takes no input. The way back undoes this
    // in two places: RuneMenuState's Exit for the panel, and the character state's Return or the
    // gun screen's Enter for the list.
    SetScreenInteractable(false);
    // Set before the state changes, so that the save made by this screen's Exit already contains
    // it and the prompt arrow stays off next time.
    if (SaveSystem::data) SaveSystem::data->checkedRunes = true;
    ToRunes();
}

engine::Routine LoadoutScreenState::ShowRoutine() {
    // The list is shown only after this wait too, as Listen does both. Leaving the screen earlier
    // stops the coroutine, so Listen never runs for a screen already left.
    co_await engine::WaitForSeconds(InputDelay);
    Listen();
}

void LoadoutScreenState::Listen() {
    // Drops earlier listeners first, so that a repeated call can't attach the same handler twice
    // and run it twice per press.
    StopListening();
    TitleScreenController* o = owner();
    if (!o) return;
    // The widgets are remembered as they are attached, so StopListening detaches from exactly
    // these and needs no owner to find them again.
    _runes = o->runesButton;
    if (engine::Button* b = _runes.get()) b->onClick.AddListener(this, &LoadoutScreenState::OnRunesClicked);
    _menu = menu();
    if (UIExtensions::Menu* m = _menu.get()) {
        m->Show();
        m->onClick.AddListener(this, &LoadoutScreenState::OnSlotClicked);
    }
    _back = o->loadoutBackButton;
    if (engine::Button* b = _back.get()) b->onClick.AddListener(this, &LoadoutScreenState::OnBackClicked);
    _cancel = CancelAction(o);
    if (_cancel) _cancel->canceled.AddListener(this, &LoadoutScreenState::OnCancelAction);
}

void LoadoutScreenState::StopListening() {
    if (engine::Button* b = _runes.get()) b->onClick.RemoveListener(this, &LoadoutScreenState::OnRunesClicked);
    if (UIExtensions::Menu* m = _menu.get()) m->onClick.RemoveListener(this, &LoadoutScreenState::OnSlotClicked);
    if (engine::Button* b = _back.get()) b->onClick.RemoveListener(this, &LoadoutScreenState::OnBackClicked);
    if (_cancel) _cancel->canceled.RemoveListener(this, &LoadoutScreenState::OnCancelAction);
    // With the references cleared a second call finds nothing to remove, which lets Listen, Exit
    // and OnDestroy all call this without checking the order.
    _runes.Reset();
    _menu.Reset();
    _back.Reset();
    _cancel = nullptr;
}

void LoadoutScreenState::Exit() {
    // Stopped before the listeners are removed, or a pending ShowRoutine could attach them again
    // afterwards. The list is not hidden here, because the rune trees open over it; the slot and
    // back handlers hide it where needed.
    StopAllCoroutines();
    StopListening();
    Save();
}

// Covers an object destroyed without an Exit, whose handlers would otherwise stay registered on
// the buttons and the cancel action.
void LoadoutScreenState::OnDestroy() { StopListening(); }

void CharacterSelectState::Enter() {
    StartShowing();
    const SaveData* d = SaveSystem::data ? &*SaveSystem::data : nullptr;
    // The arrow points out the runes to someone who has played but not opened them: playedGame
    // true with checkedRunes false shows it, any other pair or a missing record hides it.
    SetArrow(owner(), d && d->playedGame && !d->checkedRunes);
}

UIExtensions::Menu* CharacterSelectState::menu() const { return owner() ? owner()->characterMenu.get() : nullptr; }

void CharacterSelectState::OnSlot(int index) {
    // Not tested for null, because this handler is attached in Listen, which returns early without
    // an owner.
    TitleScreenController* o = owner();
    // If the menu is not a character list, the earlier selection stays while the index below still
    // changes.
    if (auto* m = dynamic_cast<CharacterListMenu*>(o->characterMenu.get())) Loadout::CharacterSelection = (*m)[index];
    Loadout::CharacterIndex = index;
    if (UIExtensions::Menu* m = o->characterMenu.get()) m->Hide();
    ChangeState<GunSelectState>();
}

void CharacterSelectState::OnBack() {
    TitleScreenController* o = owner();
    // The main menu doesn't hide this panel, so it has to go here. The step from character to gun
    // leaves it up, as both screens share it.
    Hide(o->selectPanel.get());
    if (UIExtensions::Menu* m = o->characterMenu.get()) m->Hide();
    ChangeState<TitleMainMenuState>();
}

void CharacterSelectState::ToRunes() { ChangeState<RuneMenuCharacterState>(); }

void GunSelectState::Enter() {
    // The screen may come back from the rune trees or from the mode and map screens, and both ways
    // leave the gun list without input.
    SetScreenInteractable(true);
    StartShowing();
}

UIExtensions::Menu* GunSelectState::menu() const { return owner() ? owner()->gunMenu.get() : nullptr; }

void GunSelectState::OnSlot(int index) {
    TitleScreenController* o = owner();
    // The owner is held in a local, and the choices can follow the change because the mode
    // screen's Enter reads none of them; Loadout is meant for the battle, which loads later.
    ChangeState<ModeSelectState>();
    if (auto* m = dynamic_cast<GunListMenu*>(o->gunMenu.get())) Loadout::GunSelection = (*m)[index];
    Loadout::GunIndex = index;
    // Rebuilt from nothing at each pick, so going back and choosing again doesn't pile runes up.
    // Two active sword runes and one shield rune give three entries, sword first, and still three
    // after a second pick.
    Loadout::RuneSelection.clear();
    for (RuneTreeUI* tree : {o->swordRuneTree.get(), o->shieldRuneTree.get()})
        if (tree)
            for (RuneData* rune : tree->GetActiveRunes()) Loadout::RuneSelection.push_back(rune);
    // The gun list stays visible but inert behind the mode screen; the gun screen's Enter wakes it
    // again and StartMap hides it for good.
    SetScreenInteractable(false);
}

void GunSelectState::OnBack() {
    TitleScreenController* o = owner();
    ChangeState<CharacterSelectState>();
    if (UIExtensions::Menu* m = o->gunMenu.get()) m->Hide();
}

void GunSelectState::ToRunes() { ChangeState<RuneMenuGunState>(); }

// ---- rune trees ----

void RuneMenuState::Enter() {
    TitleScreenController* o = owner();
    if (!o) return;
    Show(o->runeMenuPanel.get());
    _confirm = o->runeConfirmButton;
    if (engine::Button* b = _confirm.get()) b->onClick.AddListener(this, &RuneMenuState::OnConfirm);
    _cancel = CancelAction(o);
    if (_cancel) _cancel->canceled.AddListener(this, &RuneMenuState::OnCancelAction);
    // Opening the trees is what the arrow asks for, so it goes off at once, whichever screen led
    // here.
    SetArrow(o, false);
}

void RuneMenuState::StopListening() {
    if (engine::Button* b = _confirm.get()) b->onClick.RemoveListener(this, &RuneMenuState::OnConfirm);
    if (_cancel) _cancel->canceled.RemoveListener(this, &RuneMenuState::OnCancelAction);
    _confirm.Reset();
    _cancel = nullptr;
}

void RuneMenuState::Exit() {
    TitleScreenController* o = owner();
    if (o) Hide(o->runeMenuPanel.get());
    StopListening();
    // Undoes the panel half of what OnRunesClicked switched off; the list half is left to the
    // screen being returned to.
    if (o) SetInteractable(o->selectPanel.get(), true);
    // Writes the rune selections of both trees, as Capture reads them straight from the widgets.
    Save();
}

void RuneMenuState::OnDestroy() { StopListening(); }

void RuneMenuCharacterState::Return() {
    if (TitleScreenController* o = owner())
        if (UIExtensions::Menu* m = o->characterMenu.get()) m->SetInteractable(true);
    ChangeState<CharacterSelectState>();
}
void RuneMenuGunState::Return() { ChangeState<GunSelectState>(); }

// ---- mode and map screens ----

void StartScreenState::Enter() {
    // The shared entry of both screens: the derived state supplies the panel, list and buttons,
    // and this code does the showing and attaching.
    Show(panel());
    if (UIExtensions::Menu* m = list()) m->Show();
    // Has to precede the two assignments below, which would otherwise lose the buttons that still
    // carry listeners.
    StopListening();
    _start = startButton();
    _back = backButton();
    if (engine::Button* b = _start.get()) b->onClick.AddListener(this, &StartScreenState::OnStartClicked);
    if (engine::Button* b = _back.get()) b->onClick.AddListener(this, &StartScreenState::OnBack);
    // Comes after the list's Show, so the start button is the last thing selected on entry. Moving
    // off it over the list leaves the chosen index alone; only a press there changes it.
    if (engine::Button* b = _start.get()) b->Select();
}

void StartScreenState::Exit() {
    // No save is made here, since the gun screen has already captured the progress on its own
    // exit.
    Hide(panel());
    if (UIExtensions::Menu* m = list()) m->Hide();
    StopListening();
}

void StartScreenState::StopListening() {
    if (engine::Button* b = _start.get()) b->onClick.RemoveListener(this, &StartScreenState::OnStartClicked);
    if (engine::Button* b = _back.get()) b->onClick.RemoveListener(this, &StartScreenState::OnBack);
    _start.Reset();
    _back.Reset();
}

// Shared by both screens, so back from the map list passes over the mode list and lands on the
// guns.
void StartScreenState::OnBack() { ChangeState<GunSelectState>(); }

void StartScreenState::StartMap() {
    TitleScreenController* o = owner();
    // list() is the current state's own, so the map comes from the mode list or the map list,
    // whichever screen start was pressed on.
    if (auto* maps = dynamic_cast<GameModeMenu*>(list())) SelectedMap::MapData = (*maps)[maps->index];
    ChangeState<WaitToLoadIntoBattleState>();
    // The panel and the gun list have stood behind the mode and map screens since the gun was
    // picked, and the base Exit hides only its own panel and list.
    Hide(o->selectPanel.get());
    if (UIExtensions::Menu* g = o->gunMenu.get()) g->Hide();
}

// Without an owner these accessors give null, and the base then skips its list and button steps.
engine::GameObject* ModeSelectState::panel() const { return owner() ? owner()->modeSelectPanel.get() : nullptr; }
UIExtensions::Menu* ModeSelectState::list() const { return owner() ? owner()->modeSelectMenu.get() : nullptr; }
engine::Button* ModeSelectState::startButton() const { return owner() ? owner()->modeSelectStartButton.get() : nullptr; }
engine::Button* ModeSelectState::backButton() const { return owner() ? owner()->modeSelectBackButton.get() : nullptr; }

void ModeSelectState::Enter() {
    if (TitleScreenController* o = owner())
        if (DifficultyController* dc = o->difficultyController.get()) dc->RefreshText();
    StartScreenState::Enter();
}

// The first mode leads to the map list; every other is a map of its own.
void ModeSelectState::OnStart() {
    const UIExtensions::Menu* modes = list();
    // Index 0 opens the map list, while index 2, say, starts that entry's map directly. A missing
    // list also falls through to the map screen.
    if (modes && modes->index != 0) return StartMap();
    ChangeState<MapSelectState>();
}

engine::GameObject* MapSelectState::panel() const { return owner() ? owner()->mapSelectPanel.get() : nullptr; }
UIExtensions::Menu* MapSelectState::list() const { return owner() ? owner()->mapSelectMenu.get() : nullptr; }
engine::Button* MapSelectState::startButton() const { return owner() ? owner()->mapSelectStartButton.get() : nullptr; }
engine::Button* MapSelectState::backButton() const { return owner() ? owner()->mapSelectBackButton.get() : nullptr; }

// ---- into the battle ----

void WaitToLoadIntoBattleState::Enter() {
    StartCoroutine(Load());
    // The fade lasts as long as Load waits, so the music runs out about when the scene changes; a
    // change to one duration calls for the same change to the other.
    if (AudioManager* audio = AudioManager::Instance.get()) audio->FadeOutMusic(1.0f);
}

engine::Routine WaitToLoadIntoBattleState::Load() {
    // No listener is attached in this state, so nothing here leads back to the menus while the
    // wait runs.
    co_await engine::WaitForSeconds(1.0f);
    engine::SceneManager::LoadScene(BattleScene);
}

}  // namespace kelvane::Title
