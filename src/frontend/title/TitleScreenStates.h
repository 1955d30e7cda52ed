#pragma once
// The states of the title flow, in the order a player meets them. Every handler a
// state adds it removes on exit; waits run on scaled time.
#include "core/State.h"
#include "engine/core/Routine.h"
#include "engine/input/InputAction.h"
#include "frontend/title/TitleScreenController.h"

namespace kelvane::Title {

class TitleScreenState : public State {
public:
    /// The controller on this object or an ancestor, found on creation.
    TitleScreenController* owner() const { return _owner.get(); }
    void Awake() override;

protected:
    /// The save capture: the screens into the record, then written.
    void Save();
    template <class T>
    void ChangeState() {
        if (TitleScreenController* o = owner()) o->ChangeState<T>();
    }

private:
    engine::Ref<TitleScreenController> _owner;
};

class InitState : public TitleScreenState {
public:
    void Enter() override;

private:
    engine::Routine Wait();
};

class TitleMainMenuState : public TitleScreenState {
public:
    void Enter() override;
    void Exit() override;

private:
    engine::Routine ShowRoutine();
    engine::Routine LoadoutTransition();
    void OnClick(int index);
    bool _listening = false;
};

class LangaugeState : public TitleScreenState {
public:
    void Enter() override;
    void Exit() override;

private:
    void OnClick(int) { Back(); }
    void Back();
};

class OptionsMenuState : public TitleScreenState {
public:
    void Enter() override;
    void Exit() override;

private:
    void OnClick(int index);
    void Back();
};

/// The character and gun screens: their handlers come only after a short wait, so a
/// press still held from the screen before does nothing here.
class LoadoutScreenState : public TitleScreenState {
public:
    static constexpr float InputDelay = 0.2f;
    void Exit() override;
    void OnDestroy() override;

protected:
    virtual UIExtensions::Menu* menu() const = 0;
    virtual void OnSlot(int index) = 0;
    virtual void OnBack() = 0;
    /// Into this screen's rune tree state.
    virtual void ToRunes() = 0;
    void StartShowing();
    /// The frame and this screen's list take input, or stay on screen without it.
    void SetScreenInteractable(bool value);

private:
    engine::Routine ShowRoutine();
    void Listen();
    void StopListening();
    void OnCancelAction(engine::InputAction::CallbackContext&) { OnBack(); }
    void OnSlotClicked(int index) { OnSlot(index); }
    void OnBackClicked() { OnBack(); }
    void OnRunesClicked();
    engine::Ref<engine::Button> _runes, _back;
    engine::Ref<UIExtensions::Menu> _menu;
    engine::InputAction* _cancel = nullptr;
};

class CharacterSelectState : public LoadoutScreenState {
public:
    void Enter() override;

protected:
    UIExtensions::Menu* menu() const override;
    void OnSlot(int index) override;
    void OnBack() override;
    void ToRunes() override;
};

class GunSelectState : public LoadoutScreenState {
public:
    void Enter() override;

protected:
    UIExtensions::Menu* menu() const override;
    void OnSlot(int index) override;
    void OnBack() override;
    void ToRunes() override;
};

/// The rune trees, opened from the character or gun screen; confirm or cancel returns
/// to the screen that opened them.
class RuneMenuState : public TitleScreenState {
public:
    void Enter() override;
    void Exit() override;
    void OnDestroy() override;

protected:
    virtual void Return() = 0;

private:
    void OnConfirm() { Return(); }
    void OnCancelAction(engine::InputAction::CallbackContext&) { Return(); }
    void StopListening();
    engine::Ref<engine::Button> _confirm;
    engine::InputAction* _cancel = nullptr;
};

class RuneMenuCharacterState : public RuneMenuState {
protected:
    void Return() override;
};

class RuneMenuGunState : public RuneMenuState {
protected:
    void Return() override;
};

/// The mode and map screens: a list above a start and a back button; start is
/// selected on entry and back returns to the gun screen.
class StartScreenState : public TitleScreenState {
public:
    void Enter() override;
    void Exit() override;
    void OnDestroy() override { StopListening(); }

protected:
    virtual engine::GameObject* panel() const = 0;
    virtual UIExtensions::Menu* list() const = 0;
    virtual engine::Button* startButton() const = 0;
    virtual engine::Button* backButton() const = 0;
    virtual void OnStart() = 0;
    /// The list's chosen map becomes the run's; then into the battle.
    void StartMap();

private:
    void OnStartClicked() { OnStart(); }
    void OnBack();
    void StopListening();
    engine::Ref<engine::Button> _start, _back;
};

class ModeSelectState : public StartScreenState {
public:
    /// Also shows the darkness selector's level again, in the current language.
    void Enter() override;

protected:
    engine::GameObject* panel() const override;
    UIExtensions::Menu* list() const override;
    engine::Button* startButton() const override;
    engine::Button* backButton() const override;
    void OnStart() override;
};

class MapSelectState : public StartScreenState {
protected:
    engine::GameObject* panel() const override;
    UIExtensions::Menu* list() const override;
    engine::Button* startButton() const override;
    engine::Button* backButton() const override;
    void OnStart() override { StartMap(); }
};

class WaitToLoadIntoBattleState : public TitleScreenState {
public:
    static constexpr const char* BattleScene = "Battle";
    void Enter() override;

private:
    engine::Routine Load();
};

}  // namespace kelvane::Title
