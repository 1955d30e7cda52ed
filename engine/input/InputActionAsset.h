#pragma once
// A set of action maps and control schemes, read from JSON (see
// content/input/README.md for the format), with binding overrides that save and
// load as JSON text (the "rebinds" preference).
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/Reflect.h"

namespace engine {

struct InputControlScheme {
    struct DeviceRequirement {
        std::string layout;  // "Keyboard", "Gamepad"
        bool optional = false;
    };
    std::string name;
    std::string bindingGroup;
    std::vector<DeviceRequirement> devices;

    /// True when a device of this layout can take part in the scheme.
    bool SupportsDevice(const InputDevice& device) const;
};

class InputActionAsset : public Asset {
public:
    InputActionAsset();
    ~InputActionAsset() override;

    /// Parses actions from JSON text. Problems are logged as "file: $.json.path: what"
    /// (and returned in issues); bad entries are skipped, the rest is kept. Never null.
    static std::unique_ptr<InputActionAsset> FromJson(const std::string& text, const std::string& file,
                                                      std::vector<ReadIssue>* issues = nullptr);
    /// Like FromJson, but only collects the problems (the asset database reports them).
    static std::unique_ptr<InputActionAsset> Parse(const std::string& text, const std::string& file,
                                                   std::vector<ReadIssue>& found);
    /// Reads a file; an unreadable file is reported and gives an empty asset.
    static std::unique_ptr<InputActionAsset> LoadFile(const std::string& fullPath, const std::string& label,
                                                      std::vector<ReadIssue>* issues = nullptr);

    InputActionMap* AddActionMap(std::string name);
    InputActionMap* FindActionMap(const std::string& name) const;
    /// "Map/Action", or an action name searched in every map.
    InputAction* FindAction(const std::string& nameOrPath) const;
    const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return _maps; }

    std::vector<InputControlScheme> controlSchemes;
    const InputControlScheme* FindControlScheme(const std::string& name) const;

    void Enable();
    void Disable();

    /// Only bindings of this group (and bindings with no group) stay active; "" lifts it.
    void SetBindingMask(const std::string& group);
    const std::string& bindingMask() const { return _bindingMask; }

    /// Finds a binding by id anywhere in the asset.
    bool FindBinding(const std::string& bindingId, InputAction*& action, int& index) const;

    // --- overrides ---
    /// {"bindings":[{"action":"PlayerMap/Fire","id":"fire-mouse","path":"<Keyboard>/k"}]}
    std::string SaveBindingOverridesAsJson() const;
    /// Replaces every override with the ones in text. Malformed text is logged and
    /// changes nothing (returns false); entries naming unknown bindings are skipped
    /// with a warning.
    bool LoadBindingOverridesFromJson(const std::string& text);
    void RemoveAllBindingOverrides();

    /// Re-resolves and re-evaluates the enabled actions (after overrides or masks change).
    void BindingsChanged();

private:
    std::vector<std::unique_ptr<InputActionMap>> _maps;
    std::string _bindingMask;
};

}  // namespace engine
