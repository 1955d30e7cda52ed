/*
 * Turns the current values of device controls into one value per action and into started,
 * performed and canceled events. Evaluate refreshes the controls matched to each binding, picks
 * the strongest active binding and passes its processed value to Settle, which tracks the press
 * state and steps the phase. Handlers run inside Fire and may disable the action, so Settle looks
 * at the phase again before moving it on. Presses, releases and performs are stamped with the
 * input system's update count, which the ThisFrame queries compare with the current one.
 * Composites rely on list order: their parts directly follow them in bindings.
 */
#include "engine/input/InputAction.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyTable.h"
#include "engine/input/RebindingOperation.h"

namespace engine {

const char* ToString(InputActionPhase phase) {
    switch (phase) {
        case InputActionPhase::Disabled: return "Disabled";
        case InputActionPhase::Waiting: return "Waiting";
        case InputActionPhase::Started: return "Started";
        case InputActionPhase::Performed: return "Performed";
        case InputActionPhase::Canceled: return "Canceled";
    }
    return "?";
}

bool InputBinding::InGroup(const std::string& group) const {
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

InputAction::InputAction(std::string name, InputActionType type, std::string expectedControlType)
    : _name(std::move(name)), _type(type), _controlType(std::move(expectedControlType)) {}

InputAction::~InputAction() {
    // The input system was given a raw pointer to this action, so it has to be withdrawn before
    // the object goes. No canceled event is sent from here.
    if (enabled()) InputSystem::Get().UnregisterAction(this);
}

std::string InputAction::fullName() const { return _map ? _map->name() + "/" + _name : _name; }

void InputAction::Enable() {
    if (enabled()) return;
    _phase = InputActionPhase::Waiting;
    InputSystem::Get().RegisterAction(this);
    InvalidateBindings();
    // A stick already held when the action comes on starts it at once; a button held
    // down does not count as a fresh press.
    if (_type != InputActionType::Button) Evaluate();
}

void InputAction::Disable() {
    if (!enabled()) return;
    InputSystem::Get().UnregisterAction(this);
    const bool inProgress = _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed;
    _value = {};
    // A press cut short by disabling still counts as a release in this update, so
    // WasReleasedThisFrame reports it.
    if (_pressed) _releasedAt = InputSystem::Get().updateCount();
    _pressed = false;
    // Handlers see the value already zeroed, but control and device are cleared only afterwards,
    // so the context can still name what was in use.
    if (inProgress) Fire(canceled, InputActionPhase::Canceled);
    _control = nullptr;
    _device = nullptr;
    _phase = InputActionPhase::Disabled;
}

// Resolve compares this number with the system's device version, so resetting it makes the next
// Resolve match the paths again.
void InputAction::InvalidateBindings() { _resolvedVersion = -1; }

void InputAction::Resolve() {
    InputSystem& sys = InputSystem::Get();
    // Matched controls are kept until the device version moves on. They hold raw device pointers,
    // so they must not be used after a device change without passing through here.
    if (_resolvedVersion == sys.deviceVersion()) return;
    _resolvedVersion = sys.deviceVersion();
    for (InputBinding& b : bindings) {
        b.controls.clear();
        // A composite has no control of its own; its parts are separate bindings and are matched
        // in their own turn.
        if (b.isComposite) continue;
        std::string layout, control;
        if (!InputScript::SplitPath(b.effectivePath(), layout, control)) continue;
        for (InputDevice* d : sys.devices()) {
            if (!LayoutDerivesFrom(d->layout(), layout)) continue;
            // The wildcard takes each control of the device except noisy and synthetic ones, which
            // could otherwise drive the action without a deliberate press.
            if (control == "*") {
                for (size_t i = 0; i < d->controls().size(); ++i)
                    if (!d->control(i).noisy && !d->control(i).synthetic) b.controls.emplace_back(d, static_cast<int>(i));
            } else if (int i = d->ControlIndex(control); i >= 0) {
                b.controls.emplace_back(d, i);
            }
        }
    }
}

bool InputAction::BindingActive(const InputBinding& b) const {
    // An empty effective path switches the binding off.
    if (b.effectivePath().empty()) return false;
    const InputActionAsset* asset = _map ? _map->asset() : nullptr;
    // The mask filters only bindings that name groups: under the mask "Gamepad", a binding in
    // "Keyboard" is skipped while one without groups stays active.
    if (!asset || asset->bindingMask().empty() || b.groups.empty()) return true;
    return b.InGroup(asset->bindingMask());
}

// Tells whether one of the changed controls is bound here. The binding mask is not consulted, so a
// yes may concern a binding that Evaluate then skips.
bool InputAction::Uses(const InputDevice& device, const std::vector<int>& changed) {
    Resolve();
    for (const InputBinding& b : bindings) {
        for (auto& [d, i] : b.controls)
            if (d == &device && std::find(changed.begin(), changed.end(), i) != changed.end()) return true;
    }
    return false;
}

Vector2 InputAction::ReadBinding(const InputBinding& b, float& magnitude, InputDevice*& device, int& control) const {
    Vector2 best;
    // With no matched controls the magnitude stays -1 and device and control are left untouched;
    // callers test for a negative magnitude. Otherwise the strongest control after processing
    // wins, and a tie keeps the earlier one.
    magnitude = -1;
    for (auto& [d, i] : b.controls) {
        Vector2 v = ApplyProcessors(b.processors, d->control(i).value);
        float m = v.magnitude();
        if (m > magnitude) {
            magnitude = m;
            best = v;
            device = d;
            control = i;
        }
    }
    return best;
}

void InputAction::Evaluate(const InputDevice* changedDevice, const std::vector<int>* changed) {
    if (!enabled()) return;
    Resolve();
    if (_type == InputActionType::PassThrough && changedDevice && changed) {
        // Pointers: the one that moved drives the action, however far from the origin.
        for (const InputBinding& b : bindings) {
            // Composites need all their parts combined, so they are left to the general search
            // below.
            if (b.isComposite || b.isPartOfComposite || !BindingActive(b)) continue;
            for (auto& [d, i] : b.controls) {
                if (d != changedDevice || std::find(changed->begin(), changed->end(), i) == changed->end()) continue;
                // The first changed control in binding order settles the action and ends the
                // evaluation; the strengths of other bindings are not compared.
                return Settle(ApplyProcessors(processors, ApplyProcessors(b.processors, d->control(i).value)), d, i);
            }
        }
    }
    // Starting below zero lets a binding at rest, with magnitude 0, still be chosen, and leaves -1
    // to mean that no binding could be read.
    float bestMag = -1;
    Vector2 best;
    InputDevice* bestDevice = nullptr;
    int bestControl = -1;
    for (size_t i = 0; i < bindings.size(); ++i) {
        const InputBinding& b = bindings[i];
        if (b.isPartOfComposite || !BindingActive(b)) continue;
        Vector2 v;
        float mag = -1;
        InputDevice* dev = nullptr;
        int ctl = -1;
        if (b.isComposite) {
            float up = 0, down = 0, left = 0, right = 0, pos = 0, neg = 0;
            float partBest = 0;
            bool any = false;
            // The parts of a composite are the unbroken run of part bindings after it; the first
            // other binding ends the run.
            for (size_t j = i + 1; j < bindings.size() && bindings[j].isPartOfComposite; ++j) {
                const InputBinding& part = bindings[j];
                if (!BindingActive(part)) continue;
                float m;
                InputDevice* pd = nullptr;
                int pc = -1;
                Vector2 pv = ReadBinding(part, m, pd, pc);
                if (m < 0) continue;
                any = true;
                // A part supplies only strength, and its name supplies the direction. Parts of the
                // same name take the maximum, so two keys held for "up" give 1, not 2.
                float a = std::fabs(pv.x);
                if (part.name == "up") up = std::max(up, a);
                else if (part.name == "down") down = std::max(down, a);
                else if (part.name == "left") left = std::max(left, a);
                else if (part.name == "right") right = std::max(right, a);
                else if (part.name == "positive") pos = std::max(pos, a);
                else if (part.name == "negative") neg = std::max(neg, a);
                // The strongest part stands for the whole composite as its control. The check for
                // a missing device lets the first readable part fill in even when it is at rest.
                if (m > partBest || !dev) {
                    partBest = m;
                    dev = pd;
                    ctl = pc;
                }
            }
            if (!any) continue;
            if (b.path == "1DAxis") {
                v = {pos - neg, 0};
            } else if (b.mode == "analog") {
                v = {right - left, up - down};
            } else {
                // Each side snaps to 0 or 1 at the press point, and opposite sides cancel out.
                // With a press point of 0.5, right 0.6 and up 0.7 give (1, 1), which is then
                // normalized to about (0.71, 0.71) unless the mode is "digital".
                auto digital = [&](float a) { return a >= pressPoint ? 1.0f : 0.0f; };
                v = {digital(right) - digital(left), digital(up) - digital(down)};
                if (b.mode != "digital") v = v.normalized();
            }
            v = ApplyProcessors(b.processors, v);
            mag = v.magnitude();
        } else {
            v = ReadBinding(b, mag, dev, ctl);
            if (mag < 0) continue;
        }
        // The strict comparison gives a tie to the binding listed first.
        if (mag > bestMag) {
            bestMag = mag;
            best = v;
            bestDevice = dev;
            bestControl = ctl;
        }
    }

    // Settle runs even when nothing could be read: the zero value releases an action whose device
    // has gone or whose bindings are masked out.
    Settle(bestMag < 0 ? Vector2{} : ApplyProcessors(processors, best), bestDevice, bestControl);
}

void InputAction::Settle(Vector2 value, InputDevice* bestDevice, int bestControl) {
    // Actions that are not Vector2 keep a single number in x. A two-axis control gives its length,
    // so a stick at (0.6, 0.8) reads 1, while other controls keep their sign, so an axis at -0.5
    // stays -0.5.
    if (_controlType != "Vector2") value = {bestDevice && bestDevice->control(bestControl).kind == ControlKind::Vector2 ? value.magnitude() : value.x, 0};
    const float mag = value.magnitude();
    const Vector2 old = _value;
    _value = value;
    // No control is credited with a value of zero, so an event fired on the return to rest carries
    // neither control nor device.
    _device = mag > 0 ? bestDevice : nullptr;
    _control = mag > 0 && bestDevice ? &bestDevice->control(bestControl) : nullptr;

    const long long now = InputSystem::Get().updateCount();
    const bool wasPressed = _pressed;
    // Release needs a lower value than press, so an analog trigger hovering at the threshold does
    // not flicker. With a press point of 0.5, 0.5 presses, 0.4 still holds and 0.37 releases.
    _pressed = wasPressed ? mag >= pressPoint * 0.75f : mag >= pressPoint;
    if (_pressed && !wasPressed) {
        _pressedAt = now;
        _valueAtPress = value;
    }
    if (!_pressed && wasPressed) _releasedAt = now;

    switch (_type) {
        case InputActionType::Button:
            if (_pressed && !wasPressed) {
                Fire(started, InputActionPhase::Started);
                // A started handler may have disabled the action; performed must not follow in
                // that case.
                if (_phase != InputActionPhase::Started) return;
                _performedAt = now;
                Fire(performed, InputActionPhase::Performed);
            } else if (!_pressed && wasPressed && _phase == InputActionPhase::Performed) {
                Fire(canceled, InputActionPhase::Canceled);
                // Only a phase still at Canceled goes back to Waiting, so a handler that disabled
                // the action is not overruled.
                if (_phase == InputActionPhase::Canceled) _phase = InputActionPhase::Waiting;
            }
            break;
        case InputActionType::Value:
            // Value actions start at the first non-zero value and ignore the press point, which
            // here affects only the pressed state.
            if (_phase == InputActionPhase::Waiting && mag > 0) {
                Fire(started, InputActionPhase::Started);
                if (_phase != InputActionPhase::Started) return;
                _performedAt = now;
                Fire(performed, InputActionPhase::Performed);
            } else if (_phase == InputActionPhase::Performed && mag > 0 && !(value == old)) {
                _performedAt = now;
                Fire(performed, InputActionPhase::Performed);
            } else if (_phase == InputActionPhase::Performed && mag <= 0) {
                Fire(canceled, InputActionPhase::Canceled);
                if (_phase == InputActionPhase::Canceled) _phase = InputActionPhase::Waiting;
            }
            break;
        case InputActionType::PassThrough:
            // Pass-through actions get neither started nor canceled from here; each change
            // performs, including the one back to zero.
            if (!(value == old)) {
                _performedAt = now;
                Fire(performed, InputActionPhase::Performed);
                // Back at rest the action waits again, so a later Disable does not send canceled
                // for it.
                if (_phase == InputActionPhase::Performed && mag <= 0) _phase = InputActionPhase::Waiting;
            }
            break;
    }
}

void InputAction::Fire(Event<CallbackContext&>& event, InputActionPhase phase) {
    // The phase is stored before the handlers run, and nothing is written after Invoke, so a
    // change they make to it stands. The context lives on the stack and must not be kept beyond
    // the callback.
    _phase = phase;
    CallbackContext ctx;
    ctx.action = this;
    ctx.phase = phase;
    ctx.control = _control;
    ctx.device = _device;
    event.Invoke(ctx);
}

template <>
float InputAction::ReadValue<float>() const {
    // A two-axis action read as a float gives its length, so it is never negative; others return x
    // with its sign.
    return _controlType == "Vector2" ? _value.magnitude() : _value.x;
}
template <>
Vector2 InputAction::ReadValue<Vector2>() const {
    return _value;
}
template <>
bool InputAction::ReadValue<bool>() const {
    // Follows the latched press state, so it can stay true a little below the press point.
    return _pressed;
}

// A negative stamp matches no update. A press remains visible for the rest of its update even if
// the control has been released again.
bool InputAction::WasPressedThisFrame() const { return _pressedAt >= 0 && _pressedAt == InputSystem::Get().updateCount(); }
bool InputAction::WasReleasedThisFrame() const { return _releasedAt >= 0 && _releasedAt == InputSystem::Get().updateCount(); }
bool InputAction::WasPerformedThisFrame() const {
    return _performedAt >= 0 && _performedAt == InputSystem::Get().updateCount();
}

int InputAction::GetBindingIndexById(const std::string& id) const {
    for (size_t i = 0; i < bindings.size(); ++i)
        if (bindings[i].id == id) return static_cast<int>(i);
    return -1;
}

// Finds the first binding that carries the group. Parts are passed over, so a composite is found
// only through its own groups, and the index is that of the composite.
int InputAction::GetBindingIndex(const std::string& group) const {
    for (size_t i = 0; i < bindings.size(); ++i)
        if (!bindings[i].isPartOfComposite && bindings[i].InGroup(group)) return static_cast<int>(i);
    return -1;
}

std::string InputAction::GetBindingDisplayString(int index, std::string* deviceLayout, std::string* controlPath,
                                                 unsigned options) const {
    // Outputs are cleared first, so a bad index or an unreadable path leaves empty strings instead
    // of old text.
    if (deviceLayout) deviceLayout->clear();
    if (controlPath) controlPath->clear();
    if (index < 0 || index >= static_cast<int>(bindings.size())) return {};
    const InputBinding& b = bindings[index];
    if (b.isComposite) {
        std::string text;
        for (size_t j = index + 1; j < bindings.size() && bindings[j].isPartOfComposite; ++j) {
            // Each part is named by a recursive call and joined with slashes, as in "W/A/S/D". The
            // outputs are passed on only until some text exists, so they describe the first part
            // that has a name.
            std::string part = GetBindingDisplayString(static_cast<int>(j), text.empty() ? deviceLayout : nullptr,
                                                       text.empty() ? controlPath : nullptr, options);
            if (part.empty()) continue;
            text += (text.empty() ? "" : "/") + part;
        }
        return text;
    }
    const std::string& path = (options & IgnoreBindingOverrides) ? b.path : b.effectivePath();
    std::string layout, control;
    if (!InputScript::SplitPath(path, layout, control)) return {};
    // A generic pad binding is shown with the names of the pad actually in use.
    std::string shown = layout;
    if (InputDevice* d = InputSystem::Get().GetDevice(layout)) shown = d->layout();
    if (deviceLayout) *deviceLayout = shown;
    if (controlPath) *controlPath = control;
    std::string text = control == "*" ? "Any" : ControlDisplayName(shown, control);
    // The printed names come from SDL's keyboard layout, which is consulted only once video is
    // initialized; otherwise, as in a headless run, the positional names remain.
    if (LayoutDerivesFrom(layout, "Keyboard") && SDL_WasInit(SDL_INIT_VIDEO)) {
        // Keys are bound by position; show what the player's keyboard prints there
        // ("Z" for the W position on an AZERTY keyboard).
        for (const auto& key : input_detail::Keys()) {
            // Only one-character names are replaced, so names such as "Space" stay as they are.
            if (text.size() != 1 || control != key.name) continue;
            const char* printed = SDL_GetKeyName(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(key.scancode)));
            // SDL returns UTF-8, so a letter taking more than one byte fails this test and the
            // positional name is kept.
            if (printed && printed[0] && !printed[1]) text.assign(1, printed[0]);
            break;
        }
    }
    if (options & DontOmitDevice) text += " [" + layout + "]";
    return text;
}

void InputAction::ApplyBindingOverride(int index, const std::string& path) {
    if (index < 0 || index >= static_cast<int>(bindings.size())) return;
    bindings[index].overridePath = path;
    // The flag is separate from the path, so an empty override differs from having none.
    bindings[index].hasOverride = true;
    InvalidateBindings();
    // Applies the new path at once. If its control is already held on an enabled action, this can
    // fire events before the call returns.
    Evaluate();
}

void InputAction::RemoveBindingOverride(int index) {
    if (index < 0 || index >= static_cast<int>(bindings.size())) return;
    bindings[index].overridePath.clear();
    bindings[index].hasOverride = false;
    InvalidateBindings();
    Evaluate();
}

void InputAction::RemoveAllBindingOverrides() {
    // All overrides are cleared before the single evaluation, so handlers do not see a
    // half-restored set of bindings.
    for (InputBinding& b : bindings) {
        b.overridePath.clear();
        b.hasOverride = false;
    }
    InvalidateBindings();
    Evaluate();
}

std::unique_ptr<RebindingOperation> InputAction::PerformInteractiveRebinding(int bindingIndex) {
    // The caller owns the operation, which is given a raw pointer to this action.
    return std::make_unique<RebindingOperation>(this, bindingIndex);
}

// --- maps ---

InputAction* InputActionMap::AddAction(std::string name, InputActionType type, std::string expectedControlType) {
    // Actions are held through pointers, so the address returned stays valid as the list grows.
    _actions.push_back(std::make_unique<InputAction>(std::move(name), type, std::move(expectedControlType)));
    // The action reaches its full name and the asset's binding mask through this link, so the map
    // must stay at the same address while its actions are in use.
    _actions.back()->_map = this;
    return _actions.back().get();
}

InputAction* InputActionMap::FindAction(const std::string& name) const {
    // The first match wins, so a second action of the same name cannot be reached by name.
    for (auto& a : _actions)
        if (a->name() == name) return a.get();
    return nullptr;
}

void InputActionMap::Enable() {
    // Actions already enabled return early and keep their current phase.
    for (auto& a : _actions) a->Enable();
}

void InputActionMap::Disable() {
    for (auto& a : _actions) a->Disable();
}

bool InputActionMap::enabled() const {
    // An empty map counts as disabled, and so does one in which even a single action was disabled
    // on its own.
    if (_actions.empty()) return false;
    for (auto& a : _actions)
        if (!a->enabled()) return false;
    return true;
}

}  // namespace engine
