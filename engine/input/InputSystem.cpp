/*
 * Keeps the list of input devices and carries each control change to rebinding operations,
 * listeners and actions. An update zeroes the per-update deltas, polls SDL if it runs, lets the
 * script queue its changes, runs the queue and then raises onAfterUpdate. Writes go through
 * SetControl into ApplyChanges, which reacts before it returns. Callbacks may add or remove
 * actions, rebindings and devices, so the loops that call them walk copies of the lists. A removed
 * device stays in _owned, and pointers to it stay valid until Reset.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/InputAction.h"
#include "engine/input/RebindingOperation.h"

namespace engine {

namespace {
constexpr int kTouchSlots = 10;
// A magnitude of exactly 0.5 counts as actuated; only smaller ones are skipped.
constexpr float kActuation = 0.5f;

// Compares addresses only, so it can test a pointer from a copied list whose object may have been
// destroyed by an earlier callback.
template <class T>
bool Contains(const std::vector<T*>& v, const T* x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}
}  // namespace

InputSystem& InputSystem::Get() {
    // Installed on first use, so actions enabled by any code get their updates. Never
    // destroyed: assets that outlive main still unregister their actions here.
    static InputSystem* system = [] {
        auto* s = new InputSystem();
        // Install runs while the static is still being initialised, so it must not call Get.
        s->Install();
        return s;
    }();
    return *system;
}

void InputSystem::Install() {
    // Reset leaves this flag set, so the system is never added to the runtime twice.
    if (_installed) return;
    _installed = true;
    Runtime::Get().AddSubsystem(this);
}

void InputSystem::Reset() {
    // Listeners first: whoever registered them may be gone already.
    onDeviceChange.RemoveAllListeners();
    onActuation.RemoveAllListeners();
    onAfterUpdate.RemoveAllListeners();
    // For the same reason the devices leave without the actions hearing of it.
    std::vector<InputAction*> actions;
    // With _actions empty, the RemoveDevice calls below find no action to evaluate. Actions
    // registered meanwhile are appended to the saved ones before the list is swapped back.
    actions.swap(_actions);
    for (InputDevice* d : std::vector<InputDevice*>(_devices)) RemoveDevice(d);
    actions.insert(actions.end(), _actions.begin(), _actions.end());
    _actions.swap(actions);
    // The controller handles are stored on the devices, so they must be closed before _owned is
    // cleared.
    for (auto& d : _owned)
        if (d->sdlController) SDL_GameControllerClose(static_cast<SDL_GameController*>(d->sdlController));
    _owned.clear();
    _recent.clear();
    _queue.clear();
    // _nextHandler keeps counting, so an id from before the reset can't remove a handler
    // registered after it.
    _handlers.clear();
    _fingers.clear();
    _primarySlot = -1;
    _script.Clear();
    _nextDeviceId = 1;
    // The version goes up rather than back to zero; a repeated number could make bindings keep
    // controls of destroyed devices.
    ++_deviceVersion;
    _cursorVisible = true;
    // Keyboard and mouse come back on the next poll when SDL runs.
    _sdlActive = false;
}

void InputSystem::OnPhase(Phase phase) {
    if (phase == Phase::Input) Update();
}

void InputSystem::Update() {
    ++_updateCount;
    // Deltas and scrolling count per update.
    for (InputDevice* d : std::vector<InputDevice*>(_devices)) {
        if (!LayoutDerivesFrom(d->layout(), "Pointer")) continue;
        for (const char* c : {"delta", "scroll"})
            if (InputControl* ctl = d->TryGetControl(c); ctl && ctl->value.sqrMagnitude() > 0) SetControl(*d, c, {});
        // TouchMove adds to each slot's own delta as well as the primary one, so these need
        // clearing too.
        if (LayoutDerivesFrom(d->layout(), "Touchscreen"))
            for (int i = 0; i < kTouchSlots; ++i) SetControl(*d, "touch" + std::to_string(i) + "/delta", {});
    }
    if (!_sdlActive && SDL_WasInit(SDL_INIT_EVENTS)) StartSdl();
    if (_sdlActive && SDL_WasInit(SDL_INIT_EVENTS)) PollSdl();
    // Steps only queue their changes, so this must come before the queue is taken for them to
    // apply in this update.
    _script.RunSteps(Time::frameCount);
    // The queue is moved out first: a change that queues another one must not grow the vector
    // being walked, and the new change waits for the next update.
    auto queued = std::move(_queue);
    _queue.clear();
    for (auto& change : queued) change();
    onAfterUpdate.Invoke();
}

// --- devices ---

InputDevice* InputSystem::AddDevice(const std::string& layout, const std::string& name) {
    if (!IsKnownLayout(layout)) Log::Warning("Input device layout '{}' is unknown; the device has no controls.", layout);
    std::string base = name.empty() ? layout : name;
    std::string unique = base;
    // A second "Gamepad" becomes "Gamepad2", a third "Gamepad3". FindDevice skips removed devices,
    // so their names count as free.
    for (int n = 2; FindDevice(unique); ++n) unique = base + std::to_string(n);
    _owned.push_back(std::make_unique<InputDevice>(layout, unique, _nextDeviceId++));
    InputDevice* d = _owned.back().get();
    AddDevice(d);
    return d;
}

InputDevice* InputSystem::AddVirtualMouse(const std::string& name) {
    InputDevice* d = AddDevice("Mouse", name);
    // With this flag off, mouse() passes over the device, and ApplyChanges reports its changes to
    // neither rebinding operations nor onActuation.
    d->drivesControlScheme = false;
    return d;
}

void InputSystem::AddDevice(InputDevice* device) {
    if (!device || device->_added) return;
    device->_added = true;
    _devices.push_back(device);
    _recent.erase(std::remove(_recent.begin(), _recent.end(), device), _recent.end());
    _recent.push_back(device);
    // Bumped before the listeners and actions run, so that bindings they touch resolve against the
    // new device list.
    ++_deviceVersion;
    onDeviceChange.Invoke(*device, InputDeviceChange::Added);
    // Actions bound to the new device start from its (rest) state.
    for (InputAction* a : std::vector<InputAction*>(_actions))
        if (Contains(_actions, a)) a->Evaluate();
}

void InputSystem::RemoveDevice(InputDevice* device) {
    if (!device || !device->_added) return;
    std::vector<int> changed;
    // The controls go to rest while the device is still listed, so actions bound to it see the
    // release. Only then is it taken out, the version bumped and every action evaluated against
    // the remaining devices. Listeners hear of the removal last.
    device->ResetState(changed);
    ApplyChanges(*device, changed);
    device->_added = false;
    _devices.erase(std::remove(_devices.begin(), _devices.end(), device), _devices.end());
    _recent.erase(std::remove(_recent.begin(), _recent.end(), device), _recent.end());
    ++_deviceVersion;
    for (InputAction* a : std::vector<InputAction*>(_actions))
        if (Contains(_actions, a)) a->Evaluate();
    onDeviceChange.Invoke(*device, InputDeviceChange::Removed);
}

InputDevice* InputSystem::FindDevice(const std::string& name) const {
    for (auto& d : _owned)
        if (d->name() == name && d->_added) return d.get();
    return nullptr;
}

InputDevice* InputSystem::GetDevice(const std::string& layout) const {
    // _recent holds the latest used device at its end, so the search runs backwards and also
    // accepts layouts derived from the one asked for.
    for (auto it = _recent.rbegin(); it != _recent.rend(); ++it)
        if (LayoutDerivesFrom((*it)->layout(), layout)) return *it;
    return nullptr;
}

InputDevice* InputSystem::mouse() const {
    for (auto it = _recent.rbegin(); it != _recent.rend(); ++it)
        if (LayoutDerivesFrom((*it)->layout(), "Mouse") && (*it)->drivesControlScheme) return *it;
    return nullptr;
}

// --- control state ---

bool InputSystem::SetControl(InputDevice& device, const std::string& control, Vector2 value) {
    int i = device.ControlIndex(control);
    // False means an unknown control name; writing a value that changes nothing still returns
    // true.
    if (i < 0) return false;
    SetControl(device, i, value);
    return true;
}

void InputSystem::SetControl(InputDevice& device, int control, Vector2 value) {
    std::vector<int> changed;
    if (!device.SetValue(control, value, changed)) return;
    ApplyChanges(device, changed);
}

void InputSystem::QueueControl(InputDevice& device, const std::string& control, Vector2 value) {
    InputDevice* d = &device;
    _queue.push_back([this, d, control, value] {
        // A device unplugged between the call and the update is skipped.
        if (d->added()) SetControl(*d, control, value);
    });
}

void InputSystem::Queue(std::function<void()> change) { _queue.push_back(std::move(change)); }

// Passes changes on in a fixed order: the device becomes the most recently used, then rebinding
// operations and onActuation hear of actuated controls, and the actions come last. A control
// scheme switched by a listener is thus in place when the actions evaluate.
void InputSystem::ApplyChanges(InputDevice& device, std::vector<int>& changed) {
    if (changed.empty()) return;
    device.lastUpdateFrame = _updateCount;
    if (_recent.empty() || _recent.back() != &device) {
        _recent.erase(std::remove(_recent.begin(), _recent.end(), &device), _recent.end());
        // RemoveDevice clears _added before it cleans _recent; a device that is not added must not
        // get back into the list.
        if (device._added) _recent.push_back(&device);
    }
    if (device.drivesControlScheme && device._added) {
        for (int i : changed) {
            InputControl& c = device.control(i);
            // A release has magnitude 0 and stops here, as does a stick at 0.4; both still reach
            // the actions below.
            if (c.noisy || c.Magnitude() < kActuation) continue;
            for (RebindingOperation* op : std::vector<RebindingOperation*>(_rebindings))
                if (Contains(_rebindings, op)) op->OnActuation(device, c);
            onActuation.Invoke(device, c);
        }
    }
    for (InputAction* a : std::vector<InputAction*>(_actions))
        if (Contains(_actions, a) && a->Uses(device, changed)) a->Evaluate(&device, &changed);
}

// --- touch ---

InputDevice* InputSystem::EnsureTouchscreen() {
    // The screen is added on demand by a finger going down. TouchMove and TouchUp don't add one
    // and return when there is none.
    if (InputDevice* t = touchscreen()) return t;
    return AddDevice("Touchscreen");
}

void InputSystem::TouchDown(int finger, Vector2 position) {
    InputDevice* ts = EnsureTouchscreen();
    for (const Finger& f : _fingers)
        if (f.id == finger) return TouchMove(finger, position);
    int slot = -1;
    // Takes the lowest free slot: with slots 0 and 2 in use, the new finger gets 1.
    for (int s = 0; s < kTouchSlots && slot < 0; ++s) {
        bool used = std::any_of(_fingers.begin(), _fingers.end(), [s](const Finger& f) { return f.slot == s; });
        if (!used) slot = s;
    }
    if (slot < 0) return;  // more fingers than slots: ignore the extra one
    _fingers.push_back({finger, slot});
    const std::string t = "touch" + std::to_string(slot);
    // Position comes before press, so an action that reacts to the press reads the point where the
    // finger landed. No delta is written, as landing is not a drag.
    SetControl(*ts, t + "/position", position);
    SetControl(*ts, t + "/press", {1, 0});
    // When the primary finger lifts, no other finger takes over; the next one to go down becomes
    // primary, even if others are still held.
    if (_primarySlot < 0) {
        _primarySlot = slot;
        SetControl(*ts, "position", position);
        SetControl(*ts, "press", {1, 0});
    }
}

void InputSystem::TouchMove(int finger, Vector2 position) {
    InputDevice* ts = touchscreen();
    if (!ts) return;
    for (const Finger& f : _fingers) {
        if (f.id != finger) continue;
        const std::string t = "touch" + std::to_string(f.slot);
        Vector2 old = ts->TryGetControl(t + "/position")->value;
        // Moves within one update add up: 100 to 104 to 110 gives 4 + 6 = 10.
        Vector2 delta = ts->TryGetControl(t + "/delta")->value + (position - old);
        SetControl(*ts, t + "/delta", delta);
        SetControl(*ts, t + "/position", position);
        if (f.slot == _primarySlot) {
            SetControl(*ts, "delta", ts->TryGetControl("delta")->value + (position - old));
            SetControl(*ts, "position", position);
        }
        return;
    }
}

void InputSystem::TouchUp(int finger) {
    InputDevice* ts = touchscreen();
    if (!ts) return;
    for (auto it = _fingers.begin(); it != _fingers.end(); ++it) {
        if (it->id != finger) continue;
        // The slot is copied because erase invalidates the iterator. The position controls keep
        // the last point.
        int slot = it->slot;
        _fingers.erase(it);
        SetControl(*ts, "touch" + std::to_string(slot) + "/press", {});
        if (slot == _primarySlot) {
            _primarySlot = -1;
            SetControl(*ts, "press", {});
        }
        return;
    }
}

// --- handlers, pointer ---

int InputSystem::AddEventHandler(std::function<void(const SDL_Event&)> handler) {
    _handlers.emplace_back(_nextHandler, std::move(handler));
    return _nextHandler++;
}

void InputSystem::RemoveEventHandler(int id) {
    _handlers.erase(std::remove_if(_handlers.begin(), _handlers.end(), [id](auto& h) { return h.first == id; }),
                    _handlers.end());
}

void InputSystem::SetCursorVisible(bool visible) {
    // Remembered even without SDL video, so cursorVisible() also answers in headless runs.
    _cursorVisible = visible;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void InputSystem::WarpMousePosition(Vector2 p) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_Window* w = SDL_GetMouseFocus();
        if (!w) w = SDL_GetKeyboardFocus();
        if (w) {
            int width = 0, height = 0;
            SDL_GetWindowSize(w, &width, &height);
            // SDL counts y from the top: in a window 720 high, y = 700 here becomes 20.
            SDL_WarpMouseInWindow(w, static_cast<int>(p.x), height - static_cast<int>(p.y));
        }
    }
    // Written at once and without a delta, so the jump itself adds no mouse movement.
    if (InputDevice* m = mouse()) SetControl(*m, "position", p);
}

// --- registration ---

void InputSystem::RegisterAction(InputAction* action) {
    // The list doesn't own its actions, so an action must unregister before it is destroyed.
    // Ignoring duplicates keeps it to one evaluation per change.
    if (!Contains(_actions, action)) _actions.push_back(action);
}

void InputSystem::UnregisterAction(InputAction* action) {
    _actions.erase(std::remove(_actions.begin(), _actions.end(), action), _actions.end());
}

void InputSystem::AddRebinding(RebindingOperation* op) {
    if (!Contains(_rebindings, op)) _rebindings.push_back(op);
}

void InputSystem::RemoveRebinding(RebindingOperation* op) {
    _rebindings.erase(std::remove(_rebindings.begin(), _rebindings.end(), op), _rebindings.end());
}

ENGINE_RESET_ENTRY(InputSystem, {"InputSystem", [] { InputSystem::Get().Reset(); },
                                 [] { InputSystem::Get().AddDevice("Keyboard"); },
                                 [] { return InputSystem::Get().devices().empty(); }});

}  // namespace engine
