#pragma once
// An on-screen joystick for touch screens. A finger that lands inside activeArea
// grabs the stick; dragging it writes a 2D value (length at most 1, full at
// movementRange pixels) into a stick of a virtual pad named "OnScreenGamepad", so the
// ordinary <Gamepad>/leftStick binding of "Move" drives the player on phones. The pad
// counts as a real one: touching the stick switches the player to the "Gamepad" scheme.
// The stick reads touches (and, with useMouse, the left mouse button) after each
// input update, so the value reaches the actions in the same frame.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"

namespace engine {

class InputDevice;

class OnScreenStick : public Behaviour {
public:
    /// The stick written: "<Gamepad>/leftStick" or "<Gamepad>/rightStick".
    std::string controlPath = "<Gamepad>/leftStick";
    /// Pixels from the origin for a full deflection.
    float movementRange = 60.0f;
    /// Where a touch grabs the stick, as fractions of the screen (x, y, width, height).
    Rect activeArea{0.0f, 0.0f, 0.5f, 1.0f};
    /// The stick centres where the finger lands; otherwise it sits at fixedOrigin.
    bool dynamicOrigin = true;
    /// Screen pixels, used when dynamicOrigin is off.
    Vector2 fixedOrigin{160.0f, 160.0f};
    /// Also grab with the left mouse button (desktop testing).
    bool useMouse = false;

    /// Current stick value.
    Vector2 value() const { return _value; }
    bool held() const { return _slot >= 0 || _mouseHeld; }
    /// Centre of the stick and the knob in screen pixels (for the graphics).
    Vector2 origin() const { return _origin; }
    Vector2 knobPosition() const { return _origin + _value * movementRange; }
    /// The virtual pad shared by all on-screen sticks (null while none is enabled).
    static InputDevice* device();

    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription _afterInput;
    void AfterInput();
    void Write(Vector2 v);
    bool Inside(Vector2 screen) const;

    Vector2 _value;
    Vector2 _origin;
    int _slot = -1;
    bool _mouseHeld = false;
    unsigned _pressedBefore = 0;  // touch slots held at the last update
    static inline int _users = 0;
    friend struct OnScreenStickReset;
};

}  // namespace engine
