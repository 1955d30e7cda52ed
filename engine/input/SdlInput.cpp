// SDL events into device state. Kept apart from the rest of the input system so the
// headless path reads without SDL's details.
#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyTable.h"

namespace engine {

namespace {

// Returns null for a button without a control, and the event is then dropped. The ids stand for
// positions, not printed letters, because StartSdl switches label mapping off.
const char* PadButtonName(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "buttonSouth";
        case SDL_CONTROLLER_BUTTON_B: return "buttonEast";
        case SDL_CONTROLLER_BUTTON_X: return "buttonWest";
        case SDL_CONTROLLER_BUTTON_Y: return "buttonNorth";
        case SDL_CONTROLLER_BUTTON_BACK: return "select";
        case SDL_CONTROLLER_BUTTON_START: return "start";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "leftStickPress";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "rightStickPress";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "leftShoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "rightShoulder";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "dpad/up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "dpad/down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "dpad/left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "dpad/right";
        default: return nullptr;
    }
}

const char* MouseButtonName(int button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return "leftButton";
        case SDL_BUTTON_RIGHT: return "rightButton";
        case SDL_BUTTON_MIDDLE: return "middleButton";
        case SDL_BUTTON_X1: return "backButton";
        case SDL_BUTTON_X2: return "forwardButton";
        default: return nullptr;
    }
}

// A type not listed here becomes a plain "Gamepad", so an unrecognised pad is still added.
std::string PadLayout(SDL_GameController* pad) {
    switch (SDL_GameControllerGetType(pad)) {
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5: return "DualShockGamepad";
        case SDL_CONTROLLER_TYPE_XBOX360:
        case SDL_CONTROLLER_TYPE_XBOXONE: return "XInputController";
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO: return "SwitchProController";
        default: return "Gamepad";
    }
}

// Sint16 runs from -32768 to 32767, so each side has its own divisor: both ends land exactly on -1
// and 1, where dividing by 32767 alone would go slightly below -1.
float Axis(Sint16 v) { return v < 0 ? v / 32768.0f : v / 32767.0f; }

}  // namespace

// HandleSdlEvent calls this on the first event if nobody has before. A keyboard or mouse that
// already exists is kept, so no duplicates are added.
void InputSystem::StartSdl() {
    _sdlActive = true;
    // Buttons by position (south, east, ...), whatever the labels printed on the pad.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    if (!keyboard()) AddDevice("Keyboard");
    if (!mouse()) AddDevice("Mouse");
}

bool InputSystem::LoadControllerMappings(const std::string& file) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return false;
    int n = SDL_GameControllerAddMappingsFromFile(file.c_str());
    // SDL returns the number of mappings added, or -1 on error; a file that adds none still counts
    // as loaded.
    if (n < 0) {
        Log::Warning("Controller mappings '{}' could not be read: {}", file, SDL_GetError());
        return false;
    }
    return true;
}

void InputSystem::PollSdl() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleSdlEvent(e);
}

void InputSystem::UpdateWindowSize(uint32_t windowId) {
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int width = 0, height = 0;
        SDL_GetWindowSize(w, &width, &height);
        // An empty size is ignored, because the pointer and touch conversions need the last usable
        // one. These are window coordinates, the units of SDL's mouse events, which can differ
        // from drawable pixels on high-density screens.
        if (width > 0 && height > 0) _screenSize = {static_cast<float>(width), static_cast<float>(height)};
    }
}

// Device events return from inside the switch. Only window events and types not listed here break
// out of it and reach the registered handlers at the end.
void InputSystem::HandleSdlEvent(const SDL_Event& e) {
    if (!_sdlActive) StartSdl();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Repeats come while a key is held, when its control is already at 1.
            if (e.key.repeat) return;
            // Scancodes name the physical key, so a binding follows its place on the keyboard and
            // not the letter of the active layout.
            const auto* key = input_detail::KeyForScancode(e.key.keysym.scancode);
            InputDevice* kb = keyboard();
            if (key && kb) SetControl(*kb, key->name, {e.type == SDL_KEYDOWN ? 1.0f : 0.0f, 0});
            return;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // touches arrive as fingers
            InputDevice* m = mouse();
            if (!m) return;
            // The size must be current before the position is computed, since flipping y uses the
            // window height.
            UpdateWindowSize(e.motion.windowID);
            // Several motions can arrive in one poll, so they add up: xrel 3 and then 2 raise
            // delta.x by 5. yrel is negated because y points up here.
            Vector2 delta = m->TryGetControl("delta")->value + Vector2{static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel)};
            SetControl(*m, "delta", delta);
            // In a window 1080 high, SDL's y of 100 becomes 980.
            SetControl(*m, "position", {static_cast<float>(e.motion.x), _screenSize.y - static_cast<float>(e.motion.y)});
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can mimic a left click for a finger; without this check a touch would press
            // leftButton as well.
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            InputDevice* m = mouse();
            const char* name = MouseButtonName(e.button.button);
            if (m && name) SetControl(*m, name, {e.type == SDL_MOUSEBUTTONDOWN ? 1.0f : 0.0f, 0});
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            InputDevice* m = mouse();
            if (!m) return;
            // A flipped wheel reports its values reversed; the sign brings both directions to the
            // same convention.
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // The precise values keep the fractions of smooth wheels and touchpads, and they
            // accumulate like the motion delta.
            SetControl(*m, "scroll", m->TryGetControl("scroll")->value + Vector2{e.wheel.preciseX, e.wheel.preciseY} * sign);
            return;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // In this event which is a device index, while the removal, button and axis events
            // carry an instance id. The pad has to be opened to learn the id that later events are
            // matched by.
            SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
            if (!pad) {
                Log::Warning("A game controller could not be opened: {}", SDL_GetError());
                return;
            }
            int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            for (auto& d : _owned)
                if (d->_added && d->sdlInstanceId == instance) {
                    // Opening an open pad returns the same handle with one more reference; this
                    // close gives back only that reference, and the pad stays usable.
                    SDL_GameControllerClose(pad);  // already open (added again after a re-scan)
                    return;
                }
            InputDevice* d = AddDevice(PadLayout(pad), "Gamepad");
            d->sdlInstanceId = instance;
            d->sdlController = pad;
            // SDL may know no name, in which case productName keeps its value.
            if (const char* n = SDL_GameControllerName(pad)) d->productName = n;
            Log::Info("Game controller connected: {} ({})", d->productName, d->layout());
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            for (auto& d : _owned) {
                if (!d->_added || d->sdlInstanceId != e.cdevice.which) continue;
                Log::Info("Game controller disconnected: {}", d->productName);
                // The device leaves the system while its handle is still open. The entry is used
                // again below, so RemoveDevice must not destroy it or change _owned during this
                // loop.
                RemoveDevice(d.get());
                SDL_GameControllerClose(static_cast<SDL_GameController*>(d->sdlController));
                // Clearing the handle and the id keeps the old entry from matching a later pad or
                // reusing a closed handle.
                d->sdlController = nullptr;
                d->sdlInstanceId = -1;
                return;
            }
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* name = PadButtonName(e.cbutton.button);
            if (!name) return;
            for (auto& d : _owned)
                if (d->_added && d->sdlInstanceId == e.cbutton.which)
                    SetControl(*d, name, {e.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f, 0});
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            for (auto& d : _owned) {
                if (!d->_added || d->sdlInstanceId != e.caxis.which) continue;
                auto* pad = static_cast<SDL_GameController*>(d->sdlController);
                // An event reports one axis but the control holds both, so both are read from the
                // pad; writing x alone would reset y to 0.
                auto stick = [&](SDL_GameControllerAxis ax, SDL_GameControllerAxis ay, const char* name) {
                    // SDL's y points down; ours points up.
                    SetControl(*d, name, {Axis(SDL_GameControllerGetAxis(pad, ax)), -Axis(SDL_GameControllerGetAxis(pad, ay))});
                };
                switch (e.caxis.axis) {
                    case SDL_CONTROLLER_AXIS_LEFTX:
                    case SDL_CONTROLLER_AXIS_LEFTY: stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, "leftStick"); break;
                    case SDL_CONTROLLER_AXIS_RIGHTX:
                    case SDL_CONTROLLER_AXIS_RIGHTY: stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, "rightStick"); break;
                    // Negative readings are cut off, which keeps a trigger between 0 and 1.
                    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: SetControl(*d, "leftTrigger", {std::max(0.0f, Axis(e.caxis.value)), 0}); break;
                    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: SetControl(*d, "rightTrigger", {std::max(0.0f, Axis(e.caxis.value)), 0}); break;
                    default: break;
                }
                return;
            }
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The size scales the finger position, so it is refreshed first: at 1920 by 1080, a
            // finger at (0.5, 0.25) becomes (960, 810).
            UpdateWindowSize(e.tfinger.windowID);
            // Fingers come normalised with y down; ours are pixels with y up.
            Vector2 p{e.tfinger.x * _screenSize.x, (1.0f - e.tfinger.y) * _screenSize.y};
            auto id = static_cast<int>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) TouchDown(id, p);
            else if (e.type == SDL_FINGERMOTION) TouchMove(id, p);
            else TouchUp(id);
            return;
        }
        case SDL_JOYAXISMOTION:
        case SDL_JOYBALLMOTION:
        case SDL_JOYHATMOTION:
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED:
        case SDL_CONTROLLERDEVICEREMAPPED:
            return;  // pads come through the game controller events above
        case SDL_WINDOWEVENT:
            // Breaks instead of returning, so handlers also see window events, with the new size
            // already stored.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateWindowSize(e.window.windowID);
            break;
        default:
            break;
    }
    // Runs over a copy, so a handler may add or remove handlers meanwhile; one removed this way
    // still gets the current event.
    for (auto& [id, handler] : std::vector<std::pair<int, std::function<void(const SDL_Event&)>>>(_handlers)) handler(e);
}

}  // namespace engine
