/*
 * Keeps one player's control scheme, the devices serving it and the current action map in step
 * with the hardware in use. While enabled it listens to the input system: input from a device
 * outside the current set can switch the scheme, and a removal looks for a replacement device or
 * scheme. A switch gathers its devices with DevicesFor and commits them through Apply, which also
 * sets the binding mask on the actions asset. Devices paired by hand live in their own list, so
 * scheme changes leave them alone.
 */
#include "engine/input/PlayerInput.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_TYPE(PlayerInput, engine::Behaviour) {
    t.Field("actions", &PlayerInput::actions)
        .Field("defaultControlScheme", &PlayerInput::defaultControlScheme)
        .Field("defaultActionMap", &PlayerInput::defaultActionMap)
        .Field("neverAutoSwitchControlSchemes", &PlayerInput::neverAutoSwitchControlSchemes)
        .Field("onControlsChanged", &PlayerInput::onControlsChanged);
}

// Scheme devices come first, then hand-paired ones that are currently added and not listed yet:
// scheme {keyboard, mouse} with manual {mouse, pad} gives {keyboard, mouse, pad}.
std::vector<InputDevice*> PlayerInput::devices() const {
    std::vector<InputDevice*> out = _schemeDevices;
    for (InputDevice* d : _manual)
        if (d->added() && std::find(out.begin(), out.end(), d) == out.end()) out.push_back(d);
    return out;
}

void PlayerInput::OnEnable() {
    InputSystem& sys = InputSystem::Get();
    sys.Install();
    // Subscribed before the check for actions, so the handlers are in place even if the asset is
    // assigned later; each handler tests actions itself.
    _systemListeners += sys.onActuation.Subscribe(this, &PlayerInput::OnActuation);
    _systemListeners += sys.onDeviceChange.Subscribe(this, &PlayerInput::OnDeviceChange);
    if (!actions) {
        Log::Warning("PlayerInput on '{}' has no actions.", gameObject() ? gameObject()->name : std::string());
        return;
    }
    // _scheme survives OnDisable, so this choice is made only while no scheme is set. A later
    // enable takes the other branch and just restores the binding mask.
    if (_scheme.empty() && !actions->controlSchemes.empty()) {
        // The default scheme unless only another one has its devices connected.
        const InputControlScheme* pick = actions->FindControlScheme(defaultControlScheme);
        if (!pick || !HasRequiredDevices(*pick))
            for (const auto& s : actions->controlSchemes)
                if (HasRequiredDevices(s)) {
                    pick = &s;
                    break;
                }
        // Still null only when the default name is unknown and no scheme has its devices; front()
        // is valid because the list was found non-empty above.
        if (!pick) pick = &actions->controlSchemes.front();
        Apply(*pick, DevicesFor(*pick, {}), false);
    } else if (const InputControlScheme* s = actions->FindControlScheme(_scheme)) {
        actions->SetBindingMask(s->bindingGroup);
    }
    if (!defaultActionMap.empty()) SwitchCurrentActionMap(defaultActionMap);
}

void PlayerInput::OnDisable() {
    _systemListeners.Clear();
    if (_map) _map->Disable();
}

void PlayerInput::SwitchCurrentActionMap(const std::string& name) {
    if (!actions) return;
    InputActionMap* m = actions->FindActionMap(name);
    // An unknown name leaves the current map as it was, since nothing has been disabled yet.
    if (!m) {
        Log::Error("PlayerInput: no action map '{}'.", name);
        return;
    }
    if (_map && _map != m) _map->Disable();
    _map = m;
    // While the component is not live the map is only recorded, not enabled.
    if (isLive()) _map->Enable();
}

// Each requirement is looked up on its own, so one device can satisfy two of them, and a scheme
// with no required devices always passes.
bool PlayerInput::HasRequiredDevices(const InputControlScheme& scheme) const {
    for (const auto& req : scheme.devices)
        if (!req.optional && !InputSystem::Get().GetDevice(req.layout)) return false;
    return true;
}

// The devices passed in are kept and suppress the lookup for any requirement they meet: starting
// from {pad 2}, a "Gamepad" requirement adds no other pad. A requirement with nothing connected is
// skipped, so the result can be shorter than the scheme's list.
std::vector<InputDevice*> PlayerInput::DevicesFor(const InputControlScheme& scheme, std::vector<InputDevice*> out) const {
    for (const auto& req : scheme.devices) {
        bool have = std::any_of(out.begin(), out.end(), [&](InputDevice* d) { return LayoutDerivesFrom(d->layout(), req.layout); });
        if (have) continue;
        if (req.layout == "Mouse" || LayoutDerivesFrom(req.layout, "Mouse")) {
            if (InputDevice* m = InputSystem::Get().mouse()) out.push_back(m);
        } else if (InputDevice* d = InputSystem::Get().GetDevice(req.layout)) {
            out.push_back(d);
        }
    }
    return out;
}

void PlayerInput::Apply(const InputControlScheme& scheme, std::vector<InputDevice*> devs, bool notify) {
    // Compared before the members are overwritten. The vector comparison depends on order, so the
    // same devices in another order count as a change.
    const bool changed = scheme.name != _scheme || devs != _schemeDevices;
    _scheme = scheme.name;
    _schemeDevices = std::move(devs);
    // The mask is set before the event, so listeners already see the new scheme's bindings.
    if (actions) actions->SetBindingMask(scheme.bindingGroup);
    if (changed && notify) onControlsChanged.Invoke(*this);
}

bool PlayerInput::SwitchCurrentControlScheme(const std::string& name, std::vector<InputDevice*> withDevices) {
    const InputControlScheme* s = actions ? actions->FindControlScheme(name) : nullptr;
    if (!s) {
        Log::Error("PlayerInput: no control scheme '{}'.", name);
        return false;
    }
    Apply(*s, DevicesFor(*s, std::move(withDevices)), true);
    return true;
}

void PlayerInput::PairDevice(InputDevice* device) {
    if (device && std::find(_manual.begin(), _manual.end(), device) == _manual.end()) _manual.push_back(device);
}

void PlayerInput::UnpairDevice(InputDevice* device) {
    _manual.erase(std::remove(_manual.begin(), _manual.end(), device), _manual.end());
}

void PlayerInput::OnActuation(InputDevice& device, InputControl&) {
    if (neverAutoSwitchControlSchemes || !actions) return;
    // Input from a device already in use ends here, as does input from a hand-paired one below, so
    // neither can cause a switch.
    if (std::find(_schemeDevices.begin(), _schemeDevices.end(), &device) != _schemeDevices.end()) return;
    if (std::find(_manual.begin(), _manual.end(), &device) != _manual.end()) return;
    // Stay in the current scheme when it takes the device (a second pad), else the first that does.
    const InputControlScheme* target = actions->FindControlScheme(_scheme);
    if (!target || !target->SupportsDevice(device)) {
        target = nullptr;
        for (const auto& s : actions->controlSchemes)
            if (s.SupportsDevice(device)) {
                target = &s;
                break;
            }
    }
    if (!target) return;
    // The touched device goes in first and so replaces its counterpart: with pad 1 active, input
    // from a supported pad 2 gives {pad 2}. The scheme name is unchanged but the devices differ,
    // so the event is raised.
    Apply(*target, DevicesFor(*target, {&device}), true);
}

void PlayerInput::OnDeviceChange(InputDevice& device, InputDeviceChange change) {
    // Done before the check for actions, so a removed device leaves the manual list even without
    // an asset.
    if (change == InputDeviceChange::Removed) UnpairDevice(&device);
    if (change != InputDeviceChange::Removed || !actions) return;
    auto it = std::find(_schemeDevices.begin(), _schemeDevices.end(), &device);
    if (it == _schemeDevices.end()) return;
    const InputControlScheme* current = actions->FindControlScheme(_scheme);
    // Another device of the same kind takes over; otherwise fall back to a scheme
    // whose devices are all there (the default first).
    if (current && HasRequiredDevices(*current)) {
        // The removed device must not be carried over, or DevicesFor would take its requirement as
        // met. With keyboard and mouse, losing the mouse leaves {keyboard} and DevicesFor adds
        // another mouse if there is one.
        std::vector<InputDevice*> rest(_schemeDevices);
        rest.erase(std::remove(rest.begin(), rest.end(), &device), rest.end());
        return Apply(*current, DevicesFor(*current, rest), true);
    }
    // The default scheme can appear twice in this list; the second test merely repeats the first.
    std::vector<const InputControlScheme*> order;
    if (const InputControlScheme* d = actions->FindControlScheme(defaultControlScheme)) order.push_back(d);
    for (const auto& s : actions->controlSchemes) order.push_back(&s);
    for (const InputControlScheme* s : order)
        if (HasRequiredDevices(*s)) return Apply(*s, DevicesFor(*s, {}), true);
    // No scheme is complete, so the name and mask stay and only the removed pointer is dropped.
    // This path bypasses Apply and raises the event itself.
    _schemeDevices.erase(std::remove(_schemeDevices.begin(), _schemeDevices.end(), &device), _schemeDevices.end());
    onControlsChanged.Invoke(*this);
}

}  // namespace engine
