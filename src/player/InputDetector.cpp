/*
 * Listens to two input actions, one for keyboard and mouse and one for pads, and turns each into
 * an event and a flag. Awake settles which instance stays, and Start subscribes only for that one,
 * so the order matters.
 */
#include "player/InputDetector.h"

#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/input/InputActionAsset.h"
#include "engine/reflect/Reflect.h"

namespace kelvane::Player {

ENGINE_TYPE(InputDetector, engine::Behaviour) {
    t.Field("inputs", &InputDetector::inputs)
        .Field("onControllerActive", &InputDetector::onControllerActive)
        .Field("onControllerInactive", &InputDetector::onControllerInactive);
}

void InputDetector::Awake() {
    if (InputDetector* other = Instance.get(); other && other != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void InputDetector::Start() {
    // A duplicate that Awake has asked to destroy must not subscribe, or one press could be
    // reported twice.
    if (Instance.get() != this || !inputs) return;
    _kbmAction = inputs->FindAction("InputDetector/KBMUsed");
    _gamepadAction = inputs->FindAction("InputDetector/GamepadUsed");
    // Nothing else enables this map, and a disabled action never starts.
    if (_kbmAction) {
        _listeners += _kbmAction->started.Subscribe(this, &InputDetector::OnKbmUsed);
        _kbmAction->Enable();
    }
    if (_gamepadAction) {
        _listeners += _gamepadAction->started.Subscribe(this, &InputDetector::OnGamepadUsed);
        _gamepadAction->Enable();
    }
}

void InputDetector::OnDestroy() {
    _listeners.Clear();
    _kbmAction = _gamepadAction = nullptr;
}

void InputDetector::OnKbmUsed(engine::InputAction::CallbackContext&) {
    // Runs at each start of the action, not just on a change of device, so listeners must accept
    // repeated calls.
    onControllerActive.Invoke();
    _usingGamepad = false;
}

void InputDetector::OnGamepadUsed(engine::InputAction::CallbackContext&) {
    onControllerInactive.Invoke();
    _usingGamepad = true;
}

ENGINE_RESET(InputDetector, Instance);

}  // namespace kelvane::Player
