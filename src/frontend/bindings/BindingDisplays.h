#pragma once
// What a binding looks like to the player: the key's name, or our glyph of the pad
// button; and which hints show, following the control scheme in use.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class InputActionReference;
class PlayerInput;
class Text;
}  // namespace engine

namespace kelvane {

class GamepadIcons;

/// "Gamepad" or "Keyboard&Mouse": the player input's scheme, or, with none placed, the
/// kind of device the player touched last.
std::string CurrentControlScheme(const engine::PlayerInput* playerInput);

/// Shows one binding (chosen by its id) of an action, each frame.
class KeybindDisplay : public engine::Behaviour {
public:
    engine::InputActionReference* actionRef = nullptr;
    std::string bindingId;
    int displayOptions = 0;
    engine::Ref<engine::Text> bindingTMP;
    engine::Ref<engine::Image> bindingIcon;
    GamepadIcons* gamepadIcons = nullptr;
    std::string _currentControlScheme;

    /// While set, shown instead of the binding (a rebinding waiting for a key).
    std::string overrideText;

    void Update() override;
};

/// Shows the binding of an action for the scheme in use, refreshed when it changes.
class ActionDisplay : public engine::Behaviour {
public:
    engine::InputActionReference* actionRef = nullptr;
    GamepadIcons* gamepadIcons = nullptr;
    engine::Ref<engine::PlayerInput> playerInput;
    int displayStringOptions = 0;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Image> icon;
    std::string _currentControlScheme;

    void OnEnable() override;
    void Update() override;
    void ControlsChanged(std::string newControlScheme);

private:
    void Refresh();
};

/// Shows the keyboard hints or the pad hints, whichever the player is using.
class ControlSchemeUISwitcher : public engine::Behaviour {
public:
    static inline const std::string gamepadScheme = "Gamepad";
    static inline const std::string mouseScheme = "Keyboard&Mouse";

    engine::Ref<engine::PlayerInput> playerInput;
    engine::Ref<engine::GameObject> gamepadUI;
    engine::Ref<engine::GameObject> kbmUI;
    std::string previousControlScheme;

    void Update() override;
};

/// Quits the game (a menu entry's click).
class ExitGame : public engine::Behaviour {
public:
    void Exit();
};

/// Opens a web page with the system's link handler (a menu entry's click).
class OpenURL : public engine::Behaviour {
public:
    std::string url;
    void GoToURL();
};

}  // namespace kelvane
