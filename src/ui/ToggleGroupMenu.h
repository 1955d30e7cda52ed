/*
 * Start pairs each toggle, by index, with the data binding and pointer detector found on it,
 * restores a selection, and only then listens to the toggles. After that, pointer events preview
 * data through ShowInDescription, toggle changes move currIndex, and confirms leave through
 * ConfirmEvent. Which data counts as chosen is asked of toggleGroup each time by toggledData,
 * while currIndex just remembers the last toggle handled, so that a repeat can be told from a
 * change. The handlers capture this, so their subscriptions are kept in _wiring and dropped in
 * OnDestroy.
 */
#pragma once
// A choice among toggles (map modes, level-up cards): pointing at or selecting one
// previews its data in the description, switching one on chooses it, and a confirm
// raises the chosen data. With a pad, choosing the chosen toggle again confirms.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/input/PlayerInput.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Toggle.h"
#include "frontend/audio/SoundEffectSO.h"
#include "ui/ChoiceToggle.h"
#include "ui/DataUIBinding.h"
#include "ui/PointerDetector.h"
#include "ui/extensions/InheritedField.h"

namespace kelvane::UI {

template <class T>
class ToggleGroupMenu : public engine::Behaviour {
public:
    // OnToggleChanged compares this with the player input's current scheme, so the spelling has to
    // match the scheme's name in the input setup.
    static constexpr const char* gamepadScheme = "Gamepad";
    static constexpr const char* mouseScheme = "Keyboard&Mouse";

    std::vector<engine::Ref<engine::Toggle>> toggles;
    engine::Ref<engine::ToggleGroup> toggleGroup;
    /// Shows the data pointed at, or the chosen one (optional).
    engine::Ref<engine::GameObject> descriptionObj;
    SoundEffectSO* hoverSFX = nullptr;
    SoundEffectSO* clickSFX = nullptr;
    // What is stored is the toggle's index, not its data, so reordering the toggles changes what a
    // saved choice restores.
    bool saveLastSelectionToPlayerPrefs = false;
    std::string playerPrefsKey;
    // When unset, OnToggleChanged does not confirm; OnSubmitted and a confirm button still do.
    engine::Ref<engine::PlayerInput> playerInput;

    engine::Ref<DataUIBinding<T>> description;
    // Start gives this list and pointerDetectors one slot per toggle, null where the component is
    // missing, so index i means the same toggle in all of them.
    std::vector<engine::Ref<DataUIBinding<T>>> entries;
    std::vector<engine::Ref<PointerDetector>> pointerDetectors;
    int currIndex = 0;
    engine::Event<engine::Object*, T> ConfirmEvent;

    void Start() override {
        if (descriptionObj) description = descriptionObj->GetComponent<DataUIBinding<T>>();
        entries.clear();
        pointerDetectors.clear();
        for (size_t i = 0; i < toggles.size(); ++i) {
            engine::Toggle* toggle = toggles[i].get();
            PointerDetector* detector = toggle ? toggle->template GetComponent<PointerDetector>() : nullptr;
            pointerDetectors.push_back(detector);
            entries.push_back(toggle ? toggle->template GetComponent<DataUIBinding<T>>() : nullptr);
            if (!detector) continue;
            const int index = static_cast<int>(i);
            _wiring += detector->onEnter.Subscribe([this, index] { OnPointerEnter(index); });
            _wiring += detector->onSelect.Subscribe([this, index] { OnPointerEnter(index); });
            _wiring += detector->onExit.Subscribe([this] { OnPointerExit(); });
            _wiring += detector->onDeselect.Subscribe([this] { OnPointerExit(); });
        }
        const int count = static_cast<int>(toggles.size());
        int start = 0;
        // The saved index may come from a longer list: with 3 toggles, a saved 7 becomes 2 and a
        // saved -1 becomes 0. With no toggles the inner max keeps the upper bound at 0, as clamp
        // needs low <= high, and the test below then skips the selection.
        if (saveLastSelectionToPlayerPrefs)
            start = std::clamp(engine::Preferences::GetInt(playerPrefsKey, 0), 0, std::max(0, count - 1));
        if (start < count) {
            ShowInDescription(DataAt(start));
            if (toggles[start]) toggles[start]->SetIsOn(true);
        }
        // Taken from the restored choice, so that choosing that same toggle again on a pad already
        // counts as a confirm.
        currIndex = start;
        // Only now, so the initial switch raises nothing.
        for (size_t i = 0; i < toggles.size(); ++i) {
            if (!toggles[i]) continue;
            const int index = static_cast<int>(i);
            _wiring += toggles[i]->onValueChanged.Subscribe([this, index](bool) { OnToggleChanged(index); });
            // Enter or pad A on a card takes it, whichever device chose it.
            if (auto* choice = dynamic_cast<ChoiceToggle*>(toggles[i].get()))
                _wiring += choice->onSubmit.Subscribe([this, index] { OnSubmitted(index); });
        }
    }

    void OnDestroy() override { _wiring.Clear(); }

    // Start wires this to selection as well as to the pointer, so moving through the toggles with
    // a pad or keyboard previews them too. The choice itself is left alone.
    void OnPointerEnter(int i) {
        ShowInDescription(DataAt(i));
        if (hoverSFX) hoverSFX->Play();
    }
    // Ends a preview by going back to the chosen data, or to T's default when no toggle is on.
    void OnPointerExit() { ShowInDescription(toggledData()); }

    // Runs when a toggle goes off as well as on, because the subscription in Start drops the new
    // value; the toggle's own isOn has to be asked instead.
    void OnToggleChanged(int i) {
        if (saveLastSelectionToPlayerPrefs) engine::Preferences::SetInt(playerPrefsKey, i);
        ShowInDescription(toggledData());
        engine::Toggle* toggle = i >= 0 && i < static_cast<int>(toggles.size()) ? toggles[i].get() : nullptr;
        // This has to come before currIndex is updated below. With currIndex at 1, switching on
        // toggle 2 fails the last test and only moves the index to 2; toggle 2 reporting on once
        // more then confirms. The isOn test keeps the current toggle from confirming when it is
        // switched off.
        if (playerInput && playerInput->currentControlScheme() == gamepadScheme && toggle && toggle->isOn &&
            i == currIndex)
            OnConfirmClicked();
        if (i != currIndex) {
            currIndex = i;
            if (clickSFX) clickSFX->Play();
        }
    }

    /// A submit on toggle i, now on, confirms it.
    void OnSubmitted(int i) {
        if (i >= 0 && i < static_cast<int>(toggles.size()) && toggles[i] && toggles[i]->isOn) OnConfirmClicked();
    }

    /// Raises ConfirmEvent with the chosen data (a confirm button calls it).
    void OnConfirmClicked() { ConfirmEvent.Invoke(this, toggledData()); }

    /// The data of the first toggle that is on, or T's default.
    T toggledData() const {
        engine::Toggle* on = toggleGroup ? toggleGroup->GetFirstActiveToggle() : nullptr;
        if (!on) return T{};
        for (size_t i = 0; i < toggles.size(); ++i)
            if (toggles[i].get() == on) return DataAt(static_cast<int>(i));
        // The group may hold a toggle that is not in the list; its data is then read from its own
        // binding.
        auto* binding = on->template GetComponent<DataUIBinding<T>>();
        return binding ? binding->data() : T{};
    }

    // The description is set from the toggled entry, not from entry i: changing another entry
    // leaves the chosen data displayed, and a preview in progress is replaced by it.
    void SetData(int i, T d) {
        if (DataUIBinding<T>* e = EntryAt(i)) e->SetData(d);
        ShowInDescription(toggledData());
    }
    void SetActive(int i, bool active) {
        if (i >= 0 && i < static_cast<int>(toggles.size()) && toggles[i]) toggles[i]->gameObject()->SetActive(active);
    }
    void RefreshDescription() { ShowInDescription(toggledData()); }
    // Goes through the entries collected by Start, so a call before that does nothing.
    void RefreshToggleData() {
        for (auto& e : entries)
            if (e) e->Refresh();
    }

private:
    DataUIBinding<T>* EntryAt(int i) const {
        if (i >= 0 && i < static_cast<int>(entries.size())) return entries[i].get();
        // Before the first frame the entries are not collected yet; go to the toggle.
        if (i >= 0 && i < static_cast<int>(toggles.size()) && toggles[i])
            return toggles[i]->template GetComponent<DataUIBinding<T>>();
        return nullptr;
    }
    // An index out of range, an empty slot and a toggle without a binding all end here as T's
    // default, so callers need no checks of their own.
    T DataAt(int i) const {
        DataUIBinding<T>* e = EntryAt(i);
        return e ? e->data() : T{};
    }
    void ShowInDescription(T d) {
        if (description) description->SetData(d);
    }
    engine::Subscriptions _wiring;
};

}  // namespace kelvane::UI

/// Registers ToggleGroupMenu<T>'s fields in an ENGINE_TYPE body of an instantiation M.
#define KELVANE_TOGGLE_GROUP_MENU_FIELDS(M)                                           \
    t.Field("toggles", ::kelvane::UI::InheritedField<M>(&M::toggles))                                                   \
        .Field("toggleGroup", ::kelvane::UI::InheritedField<M>(&M::toggleGroup))                                        \
        .Field("descriptionObj", ::kelvane::UI::InheritedField<M>(&M::descriptionObj))                                  \
        .Field("hoverSFX", ::kelvane::UI::InheritedField<M>(&M::hoverSFX))                                              \
        .Field("clickSFX", ::kelvane::UI::InheritedField<M>(&M::clickSFX))                                              \
        .Field("saveLastSelectionToPlayerPrefs", ::kelvane::UI::InheritedField<M>(&M::saveLastSelectionToPlayerPrefs))  \
        .Field("playerPrefsKey", ::kelvane::UI::InheritedField<M>(&M::playerPrefsKey))                                  \
        .Field("playerInput", ::kelvane::UI::InheritedField<M>(&M::playerInput))                                        \
        .Method("OnConfirmClicked", static_cast<void (M::*)()>(&M::OnConfirmClicked))                             \
        .Method("RefreshDescription", static_cast<void (M::*)()>(&M::RefreshDescription))
