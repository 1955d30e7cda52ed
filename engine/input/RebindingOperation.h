#pragma once
// Interactive rebinding of one binding: waits for the next control the player
// actuates that fits the binding and applies it as an override. Pointer motion is
// never taken; a chosen control (Escape, say) cancels instead. The caller keeps the
// operation alive while it runs and usually disables the action meanwhile, so the
// press that picks the control does not also trigger it.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class InputAction;
class InputDevice;
struct InputControl;

class RebindingOperation {
public:
    RebindingOperation(InputAction* action, int bindingIndex);
    ~RebindingOperation();
    RebindingOperation(const RebindingOperation&) = delete;
    RebindingOperation& operator=(const RebindingOperation&) = delete;

    /// Ignores controls matching a path ("<Mouse>/leftButton", "<Gamepad>/*").
    RebindingOperation& WithControlsExcluding(const std::string& path);
    /// Cancels when a control matching the path is actuated.
    RebindingOperation& WithCancelingThrough(const std::string& path);
    /// "Button", "Axis" or "Vector2"; defaults to the action's (buttons for composite parts).
    RebindingOperation& WithExpectedControlType(const std::string& type);
    RebindingOperation& OnComplete(std::function<void(RebindingOperation&)> fn);
    RebindingOperation& OnCancel(std::function<void(RebindingOperation&)> fn);
    RebindingOperation& Start();
    /// Stops without changing the binding.
    void Cancel();

    bool started() const { return _started; }
    bool completed() const { return _completed; }
    bool canceled() const { return _canceled; }
    InputAction* action() const { return _action; }
    int bindingIndex() const { return _index; }
    /// The path applied ("<Keyboard>/k"), once completed.
    const std::string& selectedPath() const { return _selected; }

    /// Called by the input system for every actuation while started.
    void OnActuation(InputDevice& device, InputControl& control);

private:
    void Finish();
    bool Accepts(const InputControl& control) const;

    InputAction* _action;
    int _index;
    std::string _expected;
    std::vector<std::string> _excluded;
    std::vector<std::string> _cancelPaths;
    std::function<void(RebindingOperation&)> _onComplete, _onCancel;
    std::string _selected;
    bool _started = false, _completed = false, _canceled = false;
};

/// True when path ("<Layout>/control", control may be "*") names this control.
bool ControlPathMatches(const std::string& path, const InputDevice& device, const InputControl& control);
/// The layout a rebinding writes for a device: the family ("Gamepad" for any pad).
std::string GenericLayout(const std::string& layout);

}  // namespace engine
