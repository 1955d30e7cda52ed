#pragma once
// Input devices and their controls. Every control stores its value as a Vector2
// (buttons and axes use x only), so a binding reads any control the same way.
//
// Layouts name what a device is ("Keyboard", "Mouse", "Touchscreen", "Gamepad",
// "DualShockGamepad", "XInputController", "SwitchProController"). Layouts derive from
// one another: every pad layout derives from "Gamepad", and "Mouse" and "Touchscreen"
// derive from "Pointer", so a binding to <Gamepad>/buttonSouth matches any pad and
// <Pointer>/position matches a mouse or a touch screen.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class ControlKind { Button, Axis, Vector2 };

struct InputControl {
    /// Path below the device, lower camel case: "w", "leftStick", "dpad/up".
    std::string name;
    /// Short name for players: "W", "Left Stick".
    std::string displayName;
    ControlKind kind = ControlKind::Button;
    /// Changes without the player meaning to (pointer position, deltas, scroll);
    /// never switches control schemes and is not offered to rebinding.
    bool noisy = false;
    /// Computed from other controls (anyKey, stick directions, dpad as a vector).
    bool synthetic = false;
    Vector2 value;

    /// How far the control is actuated: |x| for buttons and axes, length for vectors.
    float Magnitude() const;
    bool IsPressed(float pressPoint = 0.5f) const { return Magnitude() >= pressPoint; }
};

class InputDevice {
public:
    InputDevice(std::string layout, std::string name, int deviceId);

    /// The layout the device was created with ("DualShockGamepad").
    const std::string& layout() const { return _layout; }
    /// Unique among devices: "Keyboard", "Gamepad", "Gamepad2", "VirtualMouse".
    const std::string& name() const { return _name; }
    int deviceId() const { return _id; }
    /// False once removed (unplugged); the object stays valid until the system resets.
    bool added() const { return _added; }

    /// Product name for people ("PS4 Controller"); the layout when unknown.
    std::string productName;
    /// Code-driven devices (the virtual mouse) set this false so that writing to
    /// them does not count as the player picking up that kind of device.
    bool drivesControlScheme = true;
    /// Input-system frame in which a control of the device last changed.
    long long lastUpdateFrame = -1;

    /// Index of a control by path below the device (case-insensitive), or -1.
    int ControlIndex(const std::string& path) const;
    InputControl* TryGetControl(const std::string& path);
    const InputControl* TryGetControl(const std::string& path) const;
    InputControl& control(int index) { return _controls[index]; }
    const InputControl& control(int index) const { return _controls[index]; }
    const std::vector<InputControl>& controls() const { return _controls; }

    /// Sets a control and every control derived from it; appends the indices whose
    /// value changed to changed. Returns false for an unknown index.
    bool SetValue(int index, Vector2 value, std::vector<int>& changed);
    /// Puts every control back at rest (changed indices appended).
    void ResetState(std::vector<int>& changed);

    // SDL bookkeeping (joystick instance id and SDL_GameController*), -1/null otherwise.
    int sdlInstanceId = -1;
    void* sdlController = nullptr;

private:
    friend class InputSystem;
    void Build();
    int Add(std::string name, std::string display, ControlKind kind, bool noisy = false, bool synthetic = false);
    void AddStick(const std::string& name, const std::string& display, bool noisy = false);
    void Derive(int index, std::vector<int>& changed);
    void Store(int index, Vector2 v, std::vector<int>& changed);

    std::string _layout;
    std::string _name;
    int _id;
    bool _added = false;
    std::vector<InputControl> _controls;
    std::vector<std::string> _lowerNames;
    // Derivation links, per control index.
    struct Links {
        int vectorChildren = -1;  // first of x, y, up, down, left, right sub-controls
        int composedFrom = -1;    // for dpad: first of up, down, left, right buttons
        int composeParent = -1;   // for a dpad direction: the dpad vector
        int mirror = -1;          // copy of this value kept elsewhere (mouse press)
    };
    std::vector<Links> _links;
    int _anyKey = -1;
};

/// Layout inheritance: true when layout is base or derives from it (case-insensitive).
bool LayoutDerivesFrom(const std::string& layout, const std::string& base);
/// The parent layout ("Gamepad" for "DualShockGamepad"), or "" at the root.
std::string BaseLayout(const std::string& layout);
/// True for layouts the system knows how to build.
bool IsKnownLayout(const std::string& layout);

/// A device of a layout that never receives input, for looking up its controls; null
/// for unknown layouts.
const InputDevice* PrototypeDevice(const std::string& layout);

/// Display name of a control on a given layout ("Cross" on a DualShock pad, "A" on
/// the others); the control's own display name otherwise.
std::string ControlDisplayName(const std::string& layout, const std::string& controlPath);

}  // namespace engine
