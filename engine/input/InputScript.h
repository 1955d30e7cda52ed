#pragma once
// Scripted input for headless runs, tests and the autoplay bot. It writes the same
// controls a player's devices would, so gameplay sees ordinary action phases.
// Every call takes effect at the next input update, in call order. A path names the
// device by layout ("<Keyboard>/w", "<Gamepad>/leftStick", "<DualShockGamepad>/start");
// the device used last of that layout is written, and one is added when none exists.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class InputDevice;

class InputScript {
public:
    /// Holds a button down.
    void Press(const std::string& path);
    void Release(const std::string& path);
    /// Presses at the next update and releases at the one after.
    void Tap(const std::string& path);
    /// Sets an axis, trigger or stick.
    void Set(const std::string& path, Vector2 value);
    void Set(const std::string& path, float value) { Set(path, Vector2{value, 0}); }
    void Set(InputDevice& device, const std::string& control, Vector2 value);
    /// Moves the mouse to a screen point (its delta follows).
    void MovePointer(Vector2 screenPosition);
    void TouchDown(int finger, Vector2 screenPosition);
    void TouchMove(int finger, Vector2 screenPosition);
    void TouchUp(int finger);

    /// Runs step at the input update of frame (Time::frameCount); steps may call the above.
    void At(long long frame, std::function<void(InputScript&)> step);
    /// Runs driver at every input update until cleared (the autoplay bot).
    void SetDriver(std::function<void(InputScript&)> driver) { _driver = std::move(driver); }
    void Clear();

    /// Splits "<Layout>/control" into its two parts; false when malformed.
    static bool SplitPath(const std::string& path, std::string& layout, std::string& control);
    /// Why path names no control a script could write ("" when it names one), so a bad
    /// path is refused before a run rather than logged when its frame comes.
    static std::string CheckPath(const std::string& path);

private:
    friend class InputSystem;
    /// Called by the input system at the start of each update.
    void RunSteps(long long frame);
    void Write(const std::string& path, Vector2 value);

    struct Step {
        long long frame;
        std::function<void(InputScript&)> fn;
    };
    std::vector<Step> _steps;
    std::function<void(InputScript&)> _driver;
    std::vector<std::string> _releaseNext;
};

}  // namespace engine
