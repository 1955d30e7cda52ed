#pragma once
// The input system: owns the devices, turns device events into control state and
// drives the enabled actions. It runs first in every frame (Phase::Input).
//
// With SDL's event subsystem initialised (the app decides), it polls SDL itself:
// keyboard, mouse, game controllers (hot-plug) and touch become devices, and every
// other SDL event (window, quit, drop, text) goes to the handlers registered with
// AddEventHandler. Headless runs have no SDL; InputScript writes the same controls.
//
// Screen positions are in window pixels with the origin at the bottom-left corner
// and y pointing up, like world and UI coordinates.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputScript.h"

union SDL_Event;

namespace engine {

class InputAction;
class RebindingOperation;

enum class InputDeviceChange { Added, Removed };

class InputSystem : public Subsystem {
public:
    static InputSystem& Get();

    /// Adds the system to the runtime's input phase (idempotent; Get does it on first use).
    void Install();
    /// Removes every device, queued change, script step and handler; for tests and shutdown.
    void Reset();

    void OnPhase(Phase phase) override;
    int priority() const override { return -1000; }

    /// Runs one input update: SDL events, script steps, queued changes, then onAfterUpdate.
    void Update();
    /// Number of input updates run; actions stamp presses and releases with it.
    long long updateCount() const { return _updateCount; }

    // --- devices ---
    /// Creates and adds a device of a layout; the name defaults to the layout, made unique.
    InputDevice* AddDevice(const std::string& layout, const std::string& name = {});
    /// A mouse driven by code (a gamepad cursor): pointer bindings see it like the real
    /// one, but writing to it never switches control schemes.
    InputDevice* AddVirtualMouse(const std::string& name = "VirtualMouse");
    /// Adds a device that was removed before (a virtual mouse re-enabled).
    void AddDevice(InputDevice* device);
    /// Removes a device (unplugged); its controls go back to rest first.
    void RemoveDevice(InputDevice* device);
    /// Devices currently added, in the order they were added.
    const std::vector<InputDevice*>& devices() const { return _devices; }
    InputDevice* FindDevice(const std::string& name) const;
    /// The device of a layout family used (or added) last, or null.
    InputDevice* GetDevice(const std::string& layout) const;
    InputDevice* keyboard() const { return GetDevice("Keyboard"); }
    InputDevice* mouse() const;  // the real mouse (not a code-driven one)
    InputDevice* gamepad() const { return GetDevice("Gamepad"); }
    InputDevice* touchscreen() const { return GetDevice("Touchscreen"); }

    Event<InputDevice&, InputDeviceChange> onDeviceChange;
    /// A control actuated by the player (beyond half way; noisy controls excluded),
    /// raised before any action sees the change. Control schemes switch here.
    Event<InputDevice&, InputControl&> onActuation;
    /// Raised at the end of every input update (code-driven devices write here).
    Event<> onAfterUpdate;

    // --- control state ---
    /// Writes a control now; actions react before this returns. False if unknown.
    bool SetControl(InputDevice& device, const std::string& control, Vector2 value);
    void SetControl(InputDevice& device, int control, Vector2 value);
    /// Writes a control at the start of the next input update.
    void QueueControl(InputDevice& device, const std::string& control, Vector2 value);
    /// Schedules any change for the next input update (in order with QueueControl).
    void Queue(std::function<void()> change);

    // Touch: fingers map to touch slots; the first finger down is the primary touch.
    void TouchDown(int finger, Vector2 position);
    void TouchMove(int finger, Vector2 position);
    void TouchUp(int finger);

    InputScript& script() { return _script; }

    // --- SDL ---
    /// Receives every SDL event that is not device input.
    int AddEventHandler(std::function<void(const SDL_Event&)> handler);
    void RemoveEventHandler(int id);
    /// Adds game controller mappings from a file in SDL's mapping format; false when
    /// SDL is not running or the file cannot be read.
    bool LoadControllerMappings(const std::string& file);
    /// True while input comes from SDL.
    bool sdlActive() const { return _sdlActive; }
    /// Handles one SDL event as the poll would (the app may feed events itself).
    void HandleSdlEvent(const SDL_Event& e);

    // --- pointer ---
    void SetCursorVisible(bool visible);
    bool cursorVisible() const { return _cursorVisible; }
    /// Moves the system pointer (and the mouse's position) to a screen point.
    void WarpMousePosition(Vector2 screenPosition);
    /// Window size in pixels, used to flip SDL's top-left coordinates.
    Vector2 screenSize() const { return _screenSize; }
    void SetScreenSize(Vector2 size) { _screenSize = size; }

    // --- used by actions and rebinding ---
    void RegisterAction(InputAction* action);
    void UnregisterAction(InputAction* action);
    /// Bumped whenever devices come or go; bindings re-resolve when it changes.
    int deviceVersion() const { return _deviceVersion; }
    void AddRebinding(RebindingOperation* op);
    void RemoveRebinding(RebindingOperation* op);

private:
    InputSystem() = default;
    void ApplyChanges(InputDevice& device, std::vector<int>& changed);
    void StartSdl();
    void PollSdl();
    void UpdateWindowSize(uint32_t windowId);
    InputDevice* EnsureTouchscreen();

    std::vector<std::unique_ptr<InputDevice>> _owned;
    std::vector<InputDevice*> _devices;
    std::vector<InputDevice*> _recent;  // most recently used last
    std::vector<InputAction*> _actions;
    std::vector<RebindingOperation*> _rebindings;
    std::vector<std::function<void()>> _queue;
    std::vector<std::pair<int, std::function<void(const SDL_Event&)>>> _handlers;
    int _nextHandler = 1;
    int _nextDeviceId = 1;
    int _deviceVersion = 0;
    long long _updateCount = 0;
    bool _installed = false;
    bool _sdlActive = false;
    bool _cursorVisible = true;
    Vector2 _screenSize{1280, 720};
    struct Finger {
        long long id;
        int slot;
    };
    std::vector<Finger> _fingers;
    int _primarySlot = -1;
    InputScript _script;
    std::vector<int> _scratch;
};

}  // namespace engine
