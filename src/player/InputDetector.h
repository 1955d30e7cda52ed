#pragma once
// Tells the game whether the player last used keyboard and mouse or a pad. Lives across
// scene loads; only the first one is kept.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/InputAction.h"

namespace engine {
class InputActionAsset;
}

namespace kelvane::Player {

class InputDetector : public engine::Behaviour {
public:
    static inline engine::Ref<InputDetector> Instance;

    /// Holds the map "InputDetector" with "KBMUsed" and "GamepadUsed".
    engine::InputActionAsset* inputs = nullptr;
    /// Raised when keyboard or mouse was used.
    engine::Event<> onControllerActive;
    /// Raised when a pad was used.
    engine::Event<> onControllerInactive;

    engine::InputAction* _kbmAction = nullptr;
    engine::InputAction* _gamepadAction = nullptr;
    engine::Subscriptions _listeners;

    bool usingGamepad() const { return _usingGamepad; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnKbmUsed(engine::InputAction::CallbackContext& ctx);
    void OnGamepadUsed(engine::InputAction::CallbackContext& ctx);
    bool _usingGamepad = false;
};

}  // namespace kelvane::Player
