/*
 * Lets the player change control bindings and keeps the changes in the preferences. RebindSaveLoad
 * loads the stored overrides when enabled, RebindEntry runs one interactive rebinding at a time
 * and asks it to store the result, and ControlsScreen opens and closes the menu around them. They
 * share the frame in which the last rebinding ended, so the press that ended it is not also taken
 * as a click or a cancel.
 */
#include "frontend/bindings/RebindSaveLoad.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionReference.h"
#include "engine/input/RebindingOperation.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/Reflect.h"
#include "frontend/bindings/BindingDisplays.h"
#include "frontend/localization/LocalizationSystem.h"
#include "ui/extensions/Menu.h"

namespace kelvane {

ENGINE_RESET(RebindEntry, _lastFinishedFrame);

ENGINE_TYPE(RebindSaveLoad, engine::Behaviour) {
    t.Field("actions", &RebindSaveLoad::actions).Method("ResetAll", &RebindSaveLoad::ResetAll);
}

ENGINE_TYPE(RebindEntry, engine::Behaviour) {
    t.Field("actionRef", &RebindEntry::actionRef)
        .Field("bindingId", &RebindEntry::bindingId)
        .Field("controlScheme", &RebindEntry::controlScheme)
        .Field("display", &RebindEntry::display)
        .Field("saveLoad", &RebindEntry::saveLoad)
        .Field("waitingString", &RebindEntry::waitingString)
        .Method("StartRebinding", &RebindEntry::StartRebinding);
}

ENGINE_TYPE(ControlsScreen, engine::Behaviour) {
    t.Field("optionsMenu", &ControlsScreen::optionsMenu)
        .Field("controlsMenu", &ControlsScreen::controlsMenu)
        .Method("Open", &ControlsScreen::Open)
        .Method("Close", &ControlsScreen::Close);
}

// ---- stored overrides ----

void RebindSaveLoad::OnEnable() {
    if (!actions) return;
    const std::string stored = engine::Preferences::GetString(RebindsKey, "");
    if (stored.empty()) return;
    if (!actions->LoadBindingOverridesFromJson(stored)) {
        engine::Log::Warning("The stored control bindings could not be read; the default controls are used");
        // Removes whatever overrides are on the actions, so the defaults really apply. Deleting
        // the key keeps the same unreadable text from being loaded next time.
        actions->RemoveAllBindingOverrides();
        engine::Preferences::DeleteKey(RebindsKey);
    }
}

void RebindSaveLoad::Store() {
    // Writes the overrides of the whole action asset, not only the binding that has just changed.
    if (actions) engine::Preferences::SetString(RebindsKey, actions->SaveBindingOverridesAsJson());
}

void RebindSaveLoad::ResetAll() {
    if (!actions) return;
    actions->RemoveAllBindingOverrides();
    engine::Preferences::DeleteKey(RebindsKey);
}

// ---- one binding ----

RebindEntry::RebindEntry() = default;
RebindEntry::~RebindEntry() = default;

// True in the frame a rebinding ended and in the next one, for handlers that see the press a frame
// later: after an end in frame 100 it holds in 100 and 101, and no longer in 102.
bool RebindEntry::InputTakenThisFrame() { return engine::Time::frameCount - _lastFinishedFrame <= 1; }

void RebindEntry::StartRebinding() {
    engine::InputAction* action = actionRef ? actionRef->action : nullptr;
    // The press that ended another rebinding is not a click on this one.
    if (!action || _operation || InputTakenThisFrame()) return;
    const int index = action->GetBindingIndexById(bindingId);
    if (index < 0) {
        engine::Log::Warning("No binding '{}' on {} to rebind", bindingId, action->fullName());
        return;
    }
    // Read before Disable, which would lose the answer; Finish enables the action again only if it
    // was enabled here.
    _actionWasEnabled = action->enabled();
    action->Disable();  // the press that picks the control must not also fire
    _operation = action->PerformInteractiveRebinding(index);
    const bool pad = controlScheme == ControlSchemeUISwitcher::gamepadScheme;
    // An entry accepts controls only from its own kind of device. Any scheme other than the
    // gamepad one is treated as keyboard and mouse, with Escape to give up instead of Select.
    if (pad) {
        _operation->WithControlsExcluding("<Keyboard>/*").WithControlsExcluding("<Mouse>/*").WithCancelingThrough("<Gamepad>/select");
    } else {
        _operation->WithControlsExcluding("<Gamepad>/*").WithCancelingThrough("<Keyboard>/escape");
    }
    // Both handlers are attached before Start, so no outcome can be missed. They capture this
    // entry, which is why OnDisable and OnDestroy cancel an operation still running.
    _operation->OnComplete([this](engine::RebindingOperation&) { Finish(true); })
        .OnCancel([this](engine::RebindingOperation&) { Finish(false); });
    if (KeybindDisplay* d = display.get()) d->overrideText = LocalizationSystem::GetLocalizedValue(waitingString.key);
    _operation->Start();
}

// Common end of completed and cancelled rebindings: it stamps the frame, removes the waiting text
// and restores the action. Only a completed one is stored.
void RebindEntry::Finish(bool completed) {
    _lastFinishedFrame = engine::Time::frameCount;
    if (KeybindDisplay* d = display.get()) d->overrideText.clear();
    engine::InputAction* action = actionRef ? actionRef->action : nullptr;
    if (action && _actionWasEnabled) action->Enable();
    if (completed)
        if (RebindSaveLoad* s = saveLoad.get()) s->Store();
    // The operation calls this from inside itself, so it is kept until the next one.
    _finished = std::move(_operation);
}

void RebindEntry::OnDisable() {
    // Cancelling goes through the OnCancel handler to Finish, so the action does not stay disabled
    // when the screen closes in the middle of a rebinding.
    if (_operation) _operation->Cancel();
}

void RebindEntry::OnDestroy() {
    if (_operation) _operation->Cancel();
    _finished.reset();
}

// ---- the screen ----

void ControlsScreen::Open() {
    UIExtensions::Menu* controls = controlsMenu.get();
    // The _open check keeps a second call from subscribing the handlers twice.
    if (_open || !controls || RebindEntry::InputTakenThisFrame()) return;
    _open = true;
    if (UIExtensions::Menu* options = optionsMenu.get()) options->Hide();
    controls->Show();
    _listeners += controls->onClick.Subscribe(this, &ControlsScreen::OnClick);
    _listeners += controls->onCancel.Subscribe(this, &ControlsScreen::OnCancel);
}

void ControlsScreen::Close() {
    if (!_open) return;
    _open = false;
    // The handlers are attached only while the screen is open, so a later click or cancel on the
    // controls menu does not reach it.
    _listeners.Clear();
    if (UIExtensions::Menu* controls = controlsMenu.get()) controls->Hide();
    if (UIExtensions::Menu* options = optionsMenu.get()) options->Show();
}

void ControlsScreen::OnClick(int index) {
    // Entry 0 is the one that leaves the screen; clicks on other entries are ignored here.
    if (index == 0) Close();
}

// Escape that gave up a rebinding stays on the screen.
void ControlsScreen::OnCancel() {
    if (!RebindEntry::InputTakenThisFrame()) Close();
}

// Covers a screen destroyed while still open, whose handlers would otherwise be called on a dead
// object.
void ControlsScreen::OnDestroy() { _listeners.Clear(); }

}  // namespace kelvane
