#pragma once
// Rebinding the controls: the player's overrides kept under the "rebinds" preference,
// one entry per binding that waits for the next key or button, and the controls screen
// that opens from the options.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "frontend/localization/LocalizedString.h"

namespace engine {
class InputActionAsset;
class InputActionReference;
class RebindingOperation;
}  // namespace engine

namespace kelvane {

namespace UIExtensions {
class Menu;
}
class KeybindDisplay;

class RebindSaveLoad : public engine::Behaviour {
public:
    static inline const std::string RebindsKey = "rebinds";

    engine::InputActionAsset* actions = nullptr;

    /// Loads the stored overrides, replacing those in place. Stored text the actions
    /// cannot read is reported and dropped, so the next start has the defaults.
    void OnEnable() override;
    void OnDisable() override { Store(); }
    /// Stores the overrides now (after each rebinding, so none is lost to a crash).
    void Store();
    /// Back to the authored bindings, stored at once.
    void ResetAll();
};

/// One rebindable binding: a click waits for the next control the player actuates of
/// the entry's device kind and binds it; Escape (or the pad's select) gives up.
class RebindEntry : public engine::Behaviour {
public:
    engine::InputActionReference* actionRef = nullptr;
    std::string bindingId;
    /// "Keyboard&Mouse" or "Gamepad": which devices may take the binding.
    std::string controlScheme = "Keyboard&Mouse";
    engine::Ref<KeybindDisplay> display;
    engine::Ref<RebindSaveLoad> saveLoad;
    LocalizedString waitingString = "press_a_key";

    RebindEntry();
    ~RebindEntry() override;

    void StartRebinding();
    bool waiting() const { return _operation != nullptr; }
    /// True on the frame a rebinding ended: the same press must not also work the menu.
    static bool InputTakenThisFrame();

    void OnDisable() override;
    void OnDestroy() override;

    /// Frame the last rebinding ended on.
    static inline long long _lastFinishedFrame = -10;

private:
    void Finish(bool completed);
    std::unique_ptr<engine::RebindingOperation> _operation;
    std::unique_ptr<engine::RebindingOperation> _finished;
    bool _actionWasEnabled = false;
};

/// The controls screen over the options: opening hides the options' entries, Back or
/// Cancel brings them back. Entry 0 of the controls menu is Back.
class ControlsScreen : public engine::Behaviour {
public:
    engine::Ref<UIExtensions::Menu> optionsMenu;
    engine::Ref<UIExtensions::Menu> controlsMenu;

    void Open();
    void Close();
    bool isOpen() const { return _open; }

    void OnDestroy() override;

private:
    void OnClick(int index);
    void OnCancel();
    engine::Subscriptions _listeners;
    bool _open = false;
};

}  // namespace kelvane
