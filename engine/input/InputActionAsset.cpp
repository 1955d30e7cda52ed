/*
 * Holds action maps and control schemes, looks them up by name or id, and carries binding
 * overrides to and from JSON. Lookups scan in insertion order and the first match wins. Changing
 * the mask or the overrides follows one pattern: the plain data is written first, then a single
 * BindingsChanged call invalidates and re-evaluates the actions of every map. The asset owns its
 * maps, and the pointers it hands out are borrowed.
 */
#include "engine/input/InputActionAsset.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace engine {

// One matching entry is enough, and the optional flag plays no part. A scheme listing Gamepad
// accepts a DualShockGamepad through layout inheritance; one without devices supports nothing.
bool InputControlScheme::SupportsDevice(const InputDevice& device) const {
    for (const auto& d : devices)
        if (LayoutDerivesFrom(device.layout(), d.layout)) return true;
    return false;
}

InputActionAsset::InputActionAsset() = default;

InputActionAsset::~InputActionAsset() {
    // Actions unregister themselves; nothing is canceled towards listeners being torn down.
}

// Names are not checked for duplicates here. The returned pointer survives later additions,
// because a growing vector moves the unique_ptrs and not the maps.
InputActionMap* InputActionAsset::AddActionMap(std::string name) {
    _maps.push_back(std::make_unique<InputActionMap>(std::move(name)));
    _maps.back()->_asset = this;
    return _maps.back().get();
}

InputActionMap* InputActionAsset::FindActionMap(const std::string& name) const {
    for (auto& m : _maps)
        if (m->name() == name) return m.get();
    return nullptr;
}

InputAction* InputActionAsset::FindAction(const std::string& nameOrPath) const {
    auto slash = nameOrPath.find('/');
    // Splits at the first slash: "PlayerMap/Fire" gives map "PlayerMap" and action "Fire". An
    // unknown map yields null, without falling back to the search below.
    if (slash != std::string::npos) {
        InputActionMap* m = FindActionMap(nameOrPath.substr(0, slash));
        return m ? m->FindAction(nameOrPath.substr(slash + 1)) : nullptr;
    }
    for (auto& m : _maps)
        if (InputAction* a = m->FindAction(nameOrPath)) return a;
    return nullptr;
}

const InputControlScheme* InputActionAsset::FindControlScheme(const std::string& name) const {
    for (const auto& s : controlSchemes)
        if (s.name == name) return &s;
    return nullptr;
}

void InputActionAsset::Enable() {
    for (auto& m : _maps) m->Enable();
}

void InputActionAsset::Disable() {
    for (auto& m : _maps) m->Disable();
}

void InputActionAsset::SetBindingMask(const std::string& group) {
    if (group == _bindingMask) return;
    _bindingMask = group;
    BindingsChanged();
}

void InputActionAsset::BindingsChanged() {
    for (auto& m : _maps)
        for (auto& a : m->actions()) {
            a->InvalidateBindings();
            a->Evaluate();
        }
}

// Writes the outputs only on success, so callers must test the result first. Index 0 is a valid
// hit.
bool InputActionAsset::FindBinding(const std::string& id, InputAction*& action, int& index) const {
    for (auto& m : _maps)
        for (auto& a : m->actions())
            if (int i = a->GetBindingIndexById(id); i >= 0) {
                action = a.get();
                index = i;
                return true;
            }
    return false;
}

// The action name is written but not read back: loading matches by id alone, so overrides survive
// renaming an action while its binding ids stay the same.
std::string InputActionAsset::SaveBindingOverridesAsJson() const {
    Json list = Json::array();
    for (auto& m : _maps)
        for (auto& a : m->actions())
            for (const InputBinding& b : a->bindings)
                if (b.hasOverride) list.push_back({{"action", a->fullName()}, {"id", b.id}, {"path", b.overridePath}});
    return Json{{"bindings", list}}.dump();
}

bool InputActionAsset::LoadBindingOverridesFromJson(const std::string& text) {
    auto fail = [](const std::string& why) {
        Log::Error("Binding overrides were not loaded: {}. The current bindings are kept.", why);
        return false;
    };
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {  // also a number past every double
        return fail(std::string("malformed JSON (") + e.what() + ")");
    }
    if (!root.is_object() || !root.contains("bindings") || !root["bindings"].is_array())
        return fail("expected {\"bindings\": [...]}");
    struct Entry {
        std::string id, path;
    };
    // Entries are all checked into this list before a binding is touched, so an error in the last
    // one still leaves the current overrides intact.
    std::vector<Entry> entries;
    const Json& list = root["bindings"];
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& e = list[i];
        const std::string at = "$.bindings[" + std::to_string(i) + "]";
        if (!e.is_object() || !e.contains("id") || !e["id"].is_string() || !e.contains("path") || !e["path"].is_string())
            return fail(at + " needs string \"id\" and \"path\"");
        std::string path = e["path"].get<std::string>(), layout, control;
        if (!path.empty() && !InputScript::SplitPath(path, layout, control))
            return fail(at + ".path '" + path + "' is not a control path");
        entries.push_back({e["id"].get<std::string>(), path});
    }
    // Clearing first means a binding that the text does not name loses its old override.
    for (auto& m : _maps)
        for (auto& a : m->actions())
            for (InputBinding& b : a->bindings) {
                b.hasOverride = false;
                b.overridePath.clear();
            }
    // If an id occurs twice, the later entry wins.
    for (const Entry& e : entries) {
        InputAction* action;
        int index;
        if (!FindBinding(e.id, action, index)) {
            Log::Warning("Binding override for unknown binding '{}' skipped.", e.id);
            continue;
        }
        action->bindings[index].overridePath = e.path;
        action->bindings[index].hasOverride = true;
    }
    BindingsChanged();
    return true;
}

void InputActionAsset::RemoveAllBindingOverrides() {
    for (auto& m : _maps)
        for (auto& a : m->actions())
            for (InputBinding& b : a->bindings) {
                b.hasOverride = false;
                b.overridePath.clear();
            }
    BindingsChanged();
}

}  // namespace engine
