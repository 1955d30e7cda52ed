/*
 * Turns a finger or the left mouse button into a stick value on a virtual gamepad shared by all
 * enabled sticks. AfterInput runs at the end of each input update, finds or follows the pointer
 * holding the stick, and passes a changed value to Write, which sets the pad's control at once.
 * The first stick enabled adds the pad, and the last one disabled removes it, counted in _users.
 */
#include "engine/input/OnScreenStick.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/Reflect.h"

namespace engine {

// Only the settings are registered; the grab state, the origin and the current value are left out.
ENGINE_TYPE(OnScreenStick, engine::Behaviour) {
    t.Field("controlPath", &OnScreenStick::controlPath)
        .Field("movementRange", &OnScreenStick::movementRange)
        .Field("activeArea", &OnScreenStick::activeArea)
        .Field("dynamicOrigin", &OnScreenStick::dynamicOrigin)
        .Field("fixedOrigin", &OnScreenStick::fixedOrigin)
        .Field("useMouse", &OnScreenStick::useMouse);
}

namespace {
constexpr const char* kPadName = "OnScreenGamepad";
// AfterInput dereferences the controls touch0 to touch9 unchecked, so this must not exceed the
// slots a touchscreen has.
constexpr int kSlots = 10;
}  // namespace

// Looked up by name on each call, since InputSystem::Reset destroys the devices and would leave a
// stored pointer dangling.
InputDevice* OnScreenStick::device() { return InputSystem::Get().FindDevice(kPadName); }

void OnScreenStick::OnEnable() {
    InputSystem& sys = InputSystem::Get();
    sys.Install();
    if (!device()) sys.AddDevice("Gamepad", kPadName);
    ++_users;
    _origin = fixedOrigin;
    _afterInput = sys.onAfterUpdate.Subscribe([this] { AfterInput(); });
}

void OnScreenStick::OnDisable() {
    InputSystem& sys = InputSystem::Get();
    _afterInput.Reset();
    // Other sticks may keep the pad alive, so a held stick must be brought back to zero here.
    if (held()) Write({});
    _slot = -1;
    _mouseHeld = false;
    if (--_users <= 0) {
        // Keeps the count from going negative if it was set back to 0 while sticks were still
        // enabled.
        _users = 0;
        if (InputDevice* d = device()) sys.RemoveDevice(d);
    }
}

bool OnScreenStick::Inside(Vector2 p) const {
    Vector2 s = InputSystem::Get().screenSize();
    // At 1280x720 the default area covers 640x720 pixels, the left half of the screen.
    Rect area{activeArea.x * s.x, activeArea.y * s.y, activeArea.width * s.x, activeArea.height * s.y};
    return area.Contains(p);
}

void OnScreenStick::Write(Vector2 v) {
    // Stored first, so value() and the knob follow the finger even when the pad is gone or the
    // path is malformed. The path's layout part is not used.
    _value = v;
    InputDevice* pad = device();
    std::string layout, control;
    if (!pad || !InputScript::SplitPath(controlPath, layout, control)) return;
    if (!InputSystem::Get().SetControl(*pad, control, v))
        Log::Error("On-screen stick: the virtual pad has no control '{}'.", control);
}

void OnScreenStick::AfterInput() {
    InputSystem& sys = InputSystem::Get();
    Vector2 pointer;
    bool down = false;
    if (InputDevice* ts = sys.touchscreen()) {
        unsigned pressedNow = 0;
        for (int i = 0; i < kSlots; ++i)
            if (ts->TryGetControl("touch" + std::to_string(i) + "/press")->IsPressed()) pressedNow |= 1u << i;
        // One bit per slot: with 0b101 pressed now and 0b001 before, fresh is 0b100, so only slot
        // 2 has just begun.
        const unsigned fresh = pressedNow & ~_pressedBefore;
        _pressedBefore = pressedNow;
        // Once grabbed, the stick follows its slot without checking the area again, so the finger
        // may slide outside.
        if (_slot >= 0) {
            const std::string t = "touch" + std::to_string(_slot);
            down = ts->TryGetControl(t + "/press")->IsPressed();
            pointer = ts->TryGetControl(t + "/position")->value;
            if (!down) _slot = -1;
        } else if (!_mouseHeld) {
            for (int i = 0; i < kSlots && _slot < 0; ++i) {
                const std::string t = "touch" + std::to_string(i);
                Vector2 p = ts->TryGetControl(t + "/position")->value;
                // Only a touch that begins this update grabs the stick.
                if ((fresh & (1u << i)) && Inside(p)) {
                    bool taken = false;
                    // Two sticks with overlapping areas must not share a finger, so a slot held by
                    // another stick is passed over.
                    for (OnScreenStick* other : FindObjectsOfType<OnScreenStick>())
                        taken = taken || (other != this && other->_slot == i);
                    if (taken) continue;
                    _slot = i;
                    down = true;
                    pointer = p;
                    if (dynamicOrigin) _origin = p;
                }
            }
        }
    }
    if (_slot < 0 && useMouse) {
        if (InputDevice* m = sys.mouse()) {
            bool pressed = m->TryGetControl("leftButton")->IsPressed();
            Vector2 p = m->TryGetControl("position")->value;
            if (!_mouseHeld && pressed && Inside(p)) {
                _mouseHeld = true;
                if (dynamicOrigin) _origin = p;
            } else if (_mouseHeld && !pressed) {
                _mouseHeld = false;
            }
            if (_mouseHeld) {
                down = true;
                pointer = p;
            }
        }
    }
    // With a range of 60, an offset of 30 pixels gives 0.5 and one of 120 is clamped to 1. A range
    // of zero or less gives a zero value instead of a division.
    Vector2 v = down && movementRange > 0 ? Vector2::ClampMagnitude((pointer - _origin) / movementRange, 1.0f) : Vector2{};
    // While released, a fixed stick picks up changes made to fixedOrigin.
    if (!down && !dynamicOrigin) _origin = fixedOrigin;
    // An unchanged value is not written again, so an idle stick doesn't touch the pad.
    if (!(v == _value)) Write(v);
}

// _users is private; this friend hands out the reference that the reset entry below needs.
struct OnScreenStickReset {
    static int& users() { return OnScreenStick::_users; }
};
[[maybe_unused]] const bool engine_reset_stick_users =
    ResetRegistry::Add(ResetOf("OnScreenStick::_users", OnScreenStickReset::users()));

}  // namespace engine
