/*
 * Runs one interactive rebind: Start registers the operation with the input system, and
 * OnActuation then judges each control until one is accepted or cancels. A control passes the
 * cancel paths, the exclusions and the type check in that order, and the first to get through
 * becomes an override on the binding. Both endings unregister through Finish before their callback
 * runs.
 */
#include "engine/input/RebindingOperation.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
bool EqualsNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter because std::tolower is undefined for negative char values.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

bool ControlPathMatches(const std::string& path, const InputDevice& device, const InputControl& control) {
    std::string layout, name;
    if (!InputScript::SplitPath(path, layout, name)) return false;
    if (!LayoutDerivesFrom(device.layout(), layout)) return false;
    return name == "*" || EqualsNoCase(name, control.name);
}

std::string GenericLayout(const std::string& layout) {
    std::string l = layout;
    // Climbs to the topmost base but stops below "Pointer", so a layout directly under Pointer
    // keeps its own name instead of merging with other pointers.
    for (std::string base = BaseLayout(l); !base.empty() && base != "Pointer"; base = BaseLayout(l)) l = base;
    return l;
}

RebindingOperation::RebindingOperation(InputAction* action, int bindingIndex) : _action(action), _index(bindingIndex) {
    // A bad action or index is tolerated here and reported by Start.
    if (_action && _index >= 0 && _index < static_cast<int>(_action->bindings.size()))
        _expected = _action->bindings[_index].isPartOfComposite ? "Button" : _action->expectedControlType();
}

RebindingOperation::~RebindingOperation() {
    // Unregisters a running operation so the input system keeps no dangling pointer; no callback
    // is called.
    if (_started) InputSystem::Get().RemoveRebinding(this);
}

RebindingOperation& RebindingOperation::WithControlsExcluding(const std::string& path) {
    _excluded.push_back(path);
    return *this;
}
RebindingOperation& RebindingOperation::WithCancelingThrough(const std::string& path) {
    _cancelPaths.push_back(path);
    return *this;
}
RebindingOperation& RebindingOperation::WithExpectedControlType(const std::string& type) {
    _expected = type;
    return *this;
}
RebindingOperation& RebindingOperation::OnComplete(std::function<void(RebindingOperation&)> fn) {
    _onComplete = std::move(fn);
    return *this;
}
RebindingOperation& RebindingOperation::OnCancel(std::function<void(RebindingOperation&)> fn) {
    _onCancel = std::move(fn);
    return *this;
}

RebindingOperation& RebindingOperation::Start() {
    if (_started) return *this;
    // A composite entry is refused along with bad indices. The cancel callback then runs inside
    // Start itself, so it has to be set beforehand.
    if (!_action || _index < 0 || _index >= static_cast<int>(_action->bindings.size()) ||
        _action->bindings[_index].isComposite) {
        Log::Error("Cannot rebind binding {} of action '{}': no such single binding.", _index,
                   _action ? _action->fullName() : std::string("(none)"));
        _canceled = true;
        if (_onCancel) _onCancel(*this);
        return *this;
    }
    _started = true;
    // Clearing both results lets a finished operation be started again.
    _completed = _canceled = false;
    InputSystem::Get().AddRebinding(this);
    return *this;
}

void RebindingOperation::Finish() {
    // With the flag down, a later Cancel or the destructor does nothing more.
    _started = false;
    InputSystem::Get().RemoveRebinding(this);
}

void RebindingOperation::Cancel() {
    if (!_started) return;
    Finish();
    _canceled = true;
    if (_onCancel) _onCancel(*this);
}

bool RebindingOperation::Accepts(const InputControl& c) const {
    if (c.noisy) return false;
    if (_expected == "Vector2") return c.kind == ControlKind::Vector2;
    // Buttons and axes: physical controls only (not anyKey or stick directions).
    return !c.synthetic && c.kind != ControlKind::Vector2;
}

void RebindingOperation::OnActuation(InputDevice& device, InputControl& control) {
    if (!_started) return;
    // Cancel paths are tested before exclusions, so a control named in both cancels.
    for (const std::string& p : _cancelPaths) {
        if (ControlPathMatches(p, device, control)) {
            Cancel();
            return;
        }
    }
    for (const std::string& p : _excluded)
        if (ControlPathMatches(p, device, control)) return;
    // A rejected control changes nothing; the operation keeps waiting.
    if (!Accepts(control)) return;
    // Formatted rather than joined with +: the chain of + (or assigning a literal to
    // _selected) trips a false -Wrestrict in GCC 12's inlined string copy at -O3.
    _selected = fmt::format("<{}>/{}", GenericLayout(device.layout()), control.name);
    Finish();
    _completed = true;
    // The override is in place before the completion callback, which can therefore read the new
    // binding.
    _action->ApplyBindingOverride(_index, _selected);
    if (_onComplete) _onComplete(*this);
}

}  // namespace engine
