#pragma once
// Actions, their bindings and action maps.
//
// Phases: a Button action goes Waiting → Started → Performed when a bound control is
// pressed past its press point (both callbacks fire, in that order) and → Canceled →
// Waiting on release. A Value action starts and performs on its first non-zero value,
// performs again on every change and cancels when it returns to zero. A PassThrough
// action performs on every change and never starts or cancels (except when disabled).
// Disabling an action in progress cancels it.
//
// When several bindings are actuated, the most actuated one drives the action.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputProcessor.h"

namespace engine {

class InputActionMap;
class InputActionAsset;
class RebindingOperation;

enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

const char* ToString(InputActionPhase phase);

/// Options for binding display strings (combine with |).
enum DisplayStringOptions : unsigned {
    DisplayDefault = 0,
    /// "W [Keyboard]" instead of "W".
    DontOmitDevice = 1,
    /// Show the authored path even when an override is applied.
    IgnoreBindingOverrides = 2,
};

struct InputBinding {
    /// Stable identifier used by overrides and displays.
    std::string id;
    /// Part name inside a composite ("up", "negative"); for a composite its type.
    std::string name;
    /// Control path ("<Keyboard>/w"); for a composite its type ("2DVector").
    std::string path;
    /// Replaces path while hasOverride; an empty override disables the binding.
    std::string overridePath;
    bool hasOverride = false;
    /// Binding groups (control schemes) the binding belongs to; none = every scheme.
    std::vector<std::string> groups;
    std::vector<InputProcessor> processors;
    bool isComposite = false;
    bool isPartOfComposite = false;
    /// 2DVector: "digitalNormalized" (default), "digital" or "analog".
    std::string mode;

    const std::string& effectivePath() const { return hasOverride ? overridePath : path; }
    bool InGroup(const std::string& group) const;

    // Resolved against the current devices.
    std::vector<std::pair<InputDevice*, int>> controls;
};

class InputAction {
public:
    /// What a callback receives; valid only during the call.
    struct CallbackContext {
        InputAction* action = nullptr;
        InputActionPhase phase = InputActionPhase::Waiting;
        InputControl* control = nullptr;
        InputDevice* device = nullptr;

        template <class T>
        T ReadValue() const { return action->ReadValue<T>(); }
        bool ReadValueAsButton() const { return action->IsPressed(); }
        bool started() const { return phase == InputActionPhase::Started; }
        bool performed() const { return phase == InputActionPhase::Performed; }
        bool canceled() const { return phase == InputActionPhase::Canceled; }
    };

    InputAction(std::string name, InputActionType type, std::string expectedControlType);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return _name; }
    /// "PlayerMap/Fire".
    std::string fullName() const;
    InputActionType type() const { return _type; }
    /// "Button", "Axis" or "Vector2".
    const std::string& expectedControlType() const { return _controlType; }
    InputActionMap* actionMap() const { return _map; }

    std::vector<InputBinding> bindings;
    std::vector<InputProcessor> processors;
    /// Actuation at which a Button action counts as pressed.
    float pressPoint = 0.5f;

    Event<CallbackContext&> started;
    Event<CallbackContext&> performed;
    Event<CallbackContext&> canceled;

    void Enable();
    void Disable();
    bool enabled() const { return _phase != InputActionPhase::Disabled; }
    InputActionPhase phase() const { return _phase; }

    /// Current value: float for buttons and axes, Vector2 for vectors, bool for "pressed".
    template <class T>
    T ReadValue() const;
    /// Actuated at or past the press point now.
    bool IsPressed() const { return _pressed; }
    bool WasPressedThisFrame() const;
    /// The value the action had when it was last pressed: a key that goes down and up
    /// within one update reads zero by its end, yet was a push.
    Vector2 valueAtLastPress() const { return _valueAtPress; }
    bool WasReleasedThisFrame() const;
    bool WasPerformedThisFrame() const;
    /// Performed during this frame's input.
    bool triggered() const { return WasPerformedThisFrame(); }
    /// The control that drives the action now, or null.
    InputControl* activeControl() const { return _control; }
    InputDevice* activeDevice() const { return _device; }

    // --- bindings ---
    /// Index of the binding with this id, or -1.
    int GetBindingIndexById(const std::string& id) const;
    /// First top-level binding (composite or plain) in a group, or -1.
    int GetBindingIndex(const std::string& group) const;
    /// "W", "Space", "Left Button", "Cross"; composites join their parts: "W/A/S/D".
    /// deviceLayout receives the layout the string is for (a pad's own layout when one
    /// matching the path was used, e.g. "DualShockGamepad"); controlPath the control below it.
    std::string GetBindingDisplayString(int bindingIndex, std::string* deviceLayout = nullptr,
                                        std::string* controlPath = nullptr, unsigned options = DisplayDefault) const;

    void ApplyBindingOverride(int bindingIndex, const std::string& path);
    void RemoveBindingOverride(int bindingIndex);
    void RemoveAllBindingOverrides();

    /// Starts configuring an interactive rebinding of one (non-composite) binding.
    std::unique_ptr<RebindingOperation> PerformInteractiveRebinding(int bindingIndex);

    // --- used by the input system and the asset ---
    /// True when one of the changed controls of device feeds this action.
    bool Uses(const InputDevice& device, const std::vector<int>& changed);
    /// Recomputes the value and runs phase changes. A PassThrough action takes its
    /// value from the control that changed (when given), not the most actuated one.
    void Evaluate(const InputDevice* changedDevice = nullptr, const std::vector<int>* changed = nullptr);
    /// Drops resolved controls (devices, overrides or the binding mask changed).
    void InvalidateBindings();

private:
    friend class InputActionMap;
    void Resolve();
    bool BindingActive(const InputBinding& b) const;
    void Fire(Event<CallbackContext&>& event, InputActionPhase phase);
    /// Takes a new value and runs the phase changes it causes.
    void Settle(Vector2 value, InputDevice* device, int control);
    Vector2 ReadBinding(const InputBinding& b, float& magnitude, InputDevice*& device, int& control) const;

    std::string _name;
    InputActionType _type;
    std::string _controlType;
    InputActionMap* _map = nullptr;
    InputActionPhase _phase = InputActionPhase::Disabled;
    Vector2 _value;
    InputControl* _control = nullptr;
    InputDevice* _device = nullptr;
    bool _pressed = false;
    Vector2 _valueAtPress;
    long long _pressedAt = -1, _releasedAt = -1, _performedAt = -1;
    int _resolvedVersion = -1;
};

template <>
float InputAction::ReadValue<float>() const;
template <>
Vector2 InputAction::ReadValue<Vector2>() const;
template <>
bool InputAction::ReadValue<bool>() const;

class InputActionMap {
public:
    explicit InputActionMap(std::string name) : _name(std::move(name)) {}
    const std::string& name() const { return _name; }
    InputActionAsset* asset() const { return _asset; }

    InputAction* AddAction(std::string name, InputActionType type, std::string expectedControlType);
    InputAction* FindAction(const std::string& name) const;
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return _actions; }

    void Enable();
    void Disable();
    /// True when every action of the map is enabled.
    bool enabled() const;

private:
    friend class InputActionAsset;
    std::string _name;
    InputActionAsset* _asset = nullptr;
    std::vector<std::unique_ptr<InputAction>> _actions;
};

}  // namespace engine
