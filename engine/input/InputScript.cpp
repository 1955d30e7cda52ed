/*
 * Turns scripted presses, taps and moves into closures on the input system's queue, so no control
 * changes until an update runs that queue. The input system calls RunSteps just before running it,
 * which lets whatever a step or the driver asks for land in the same update. Path-based calls end
 * in Write, which picks or adds the device and logs an error when the path can't be written.
 */
#include "engine/input/InputScript.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace engine {

bool InputScript::SplitPath(const std::string& path, std::string& layout, std::string& control) {
    if (path.size() < 4 || path[0] != '<') return false;
    auto close = path.find('>');
    // A '>' at the very end is refused before path[close + 1] is read. In "<Keyboard>/w" close is
    // 9, so the layout is the 8 characters from index 1 and the control starts at 11.
    if (close == std::string::npos || close == 1 || close + 2 > path.size() || path[close + 1] != '/') return false;
    layout = path.substr(1, close - 1);
    control = path.substr(close + 2);
    return !control.empty();
}

std::string InputScript::CheckPath(const std::string& path) {
    std::string layout, control;
    if (!SplitPath(path, layout, control)) return "'" + path + "' is not a control path like <Keyboard>/w";
    if (!IsKnownLayout(layout)) return "no device has the layout '" + layout + "'";
    // Write sends layouts derived from Mouse to mouse(), so they are checked against the Mouse
    // controls.
    const InputDevice* prototype = PrototypeDevice(LayoutDerivesFrom(layout, "Mouse") ? std::string("Mouse") : layout);
    if (prototype && !prototype->TryGetControl(control)) return layout + " has no control '" + control + "'";
    return {};
}

void InputScript::Write(const std::string& path, Vector2 value) {
    InputSystem& sys = InputSystem::Get();
    std::string layout, control;
    if (!SplitPath(path, layout, control)) {
        Log::Error("Scripted input: '{}' is not a control path like <Keyboard>/w.", path);
        return;
    }
    InputDevice* d = LayoutDerivesFrom(layout, "Mouse") ? sys.mouse() : sys.GetDevice(layout);
    if (!d) {
        if (!IsKnownLayout(layout)) {
            Log::Error("Scripted input: no device of layout '{}' ({}).", layout, path);
            return;
        }
        d = sys.AddDevice(layout);
    }
    if (!sys.SetControl(*d, control, value)) Log::Error("Scripted input: {} has no control '{}'.", d->name(), control);
}

void InputScript::Press(const std::string& path) {
    InputSystem::Get().Queue([this, path] { Write(path, {1, 0}); });
}

void InputScript::Release(const std::string& path) {
    InputSystem::Get().Queue([this, path] { Write(path, {}); });
}

void InputScript::Tap(const std::string& path) {
    InputSystem::Get().Queue([this, path] {
        Write(path, {1, 0});
        // RunSteps turns this into a Release in the next update, so the button stays down for one
        // whole update.
        _releaseNext.push_back(path);
    });
}

void InputScript::Set(const std::string& path, Vector2 value) {
    InputSystem::Get().Queue([this, path, value] { Write(path, value); });
}

void InputScript::Set(InputDevice& device, const std::string& control, Vector2 value) {
    InputSystem::Get().QueueControl(device, control, value);
}

void InputScript::MovePointer(Vector2 p) {
    InputSystem::Get().Queue([p] {
        InputSystem& sys = InputSystem::Get();
        InputDevice* m = sys.mouse();
        if (!m) m = sys.AddDevice("Mouse");
        // The old position is read before it is overwritten, and offsets add up: moves from 100 to
        // 110 to 130 in one update give a delta of 30.
        Vector2 old = m->TryGetControl("position")->value;
        sys.SetControl(*m, "delta", m->TryGetControl("delta")->value + (p - old));
        sys.SetControl(*m, "position", p);
    });
}

void InputScript::TouchDown(int finger, Vector2 p) {
    InputSystem::Get().Queue([finger, p] { InputSystem::Get().TouchDown(finger, p); });
}
void InputScript::TouchMove(int finger, Vector2 p) {
    InputSystem::Get().Queue([finger, p] { InputSystem::Get().TouchMove(finger, p); });
}
void InputScript::TouchUp(int finger) {
    InputSystem::Get().Queue([finger] { InputSystem::Get().TouchUp(finger); });
}

void InputScript::At(long long frame, std::function<void(InputScript&)> step) { _steps.push_back({frame, std::move(step)}); }

// Changes already queued belong to the input system and are not dropped here.
void InputScript::Clear() {
    _steps.clear();
    _driver = nullptr;
    _releaseNext.clear();
}

void InputScript::RunSteps(long long frame) {
    for (const std::string& path : std::exchange(_releaseNext, {})) Release(path);
    // Due steps are moved out before any runs, because a step may call At or Clear and change
    // _steps. They run in the order they were added, late ones included; a step added for the
    // current frame waits for the next update.
    std::vector<Step> due;
    for (auto it = _steps.begin(); it != _steps.end();) {
        if (it->frame <= frame) {
            due.push_back(std::move(*it));
            it = _steps.erase(it);
        } else {
            ++it;
        }
    }
    for (Step& s : due) s.fn(*this);
    if (_driver) _driver(*this);
}

}  // namespace engine
