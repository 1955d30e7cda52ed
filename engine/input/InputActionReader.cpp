// Reading input-action files: every problem is collected with its JSON path, bad
// entries are skipped and the rest is kept.
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputScript.h"

namespace engine {

namespace {

// Reads one asset file, collecting every problem with its JSON path.
class Reader {
public:
    // The caller owns the asset, which must outlive the reader. A reader serves one asset, because
    // the groups and ids it gathers are not cleared between reads.
    Reader(InputActionAsset& asset, const std::string& file) : _asset(asset) { _ctx.file = file; }

    void Read(const Json& root) {
        if (!root.is_object()) return Error("$", "expected an object with \"maps\" and \"controlSchemes\"");
        Keys(root, "$", {"controlSchemes", "maps"});
        // Schemes are read before maps, whatever their order in the file, because they fill
        // _groups, against which ReadGroups checks the bindings. The other way round, each named
        // group would be reported as belonging to no scheme.
        if (auto it = root.find("controlSchemes"); it != root.end()) ReadSchemes(*it, "$.controlSchemes");
        auto maps = root.find("maps");
        if (maps == root.end()) return Error("$", "missing \"maps\"");
        if (!maps->is_array()) return Error("$.maps", "expected a list of action maps");
        for (size_t i = 0; i < maps->size(); ++i) ReadMap((*maps)[i], Index("$.maps", i));
    }

    std::vector<ReadIssue>& issues() { return _ctx.issues; }

private:
    // Paths are zero-based and built by nesting: the second binding of the first action in the
    // first map is "$.maps[0].actions[0].bindings[1]".
    static std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }
    void Error(const std::string& path, const std::string& message) { _ctx.Error(path, message); }

    // Needs a JSON object, since key() throws on iterators of other types; callers test is_object
    // first. An unknown field is only reported, and the entry around it is still read.
    void Keys(const Json& j, const std::string& path, std::initializer_list<const char*> known) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) Error(path + "." + it.key(), "unknown field '" + it.key() + "'");
        }
    }

    // Returns true only when out was written, so a default set beforehand survives a missing or
    // mistyped field. An optional field may be absent or empty without an issue, but a wrong type
    // is reported either way. For example, "type": 5 on an action records an issue and leaves
    // typeName at "Button", while "type": "" overwrites it and then fails the check on type names.
    bool String(const Json& j, const char* key, const std::string& path, std::string& out, bool required) {
        auto it = j.find(key);
        if (it == j.end()) {
            if (required) Error(path, std::string("missing \"") + key + "\"");
            return false;
        }
        if (!it->is_string() || (required && it->get<std::string>().empty())) {
            Error(path + "." + key, "expected a non-empty string");
            return false;
        }
        out = it->get<std::string>();
        return true;
    }

    void ReadSchemes(const Json& list, const std::string& path) {
        if (!list.is_array()) return Error(path, "expected a list of control schemes");
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& s = list[i];
            const std::string p = Index(path, i);
            if (!s.is_object()) {
                Error(p, "expected an object");
                continue;
            }
            Keys(s, p, {"name", "bindingGroup", "devices"});
            InputControlScheme scheme;
            if (!String(s, "name", p, scheme.name, true)) continue;
            // Without a usable bindingGroup the scheme's name serves as its group, and bindings
            // can list that name under groups.
            if (!String(s, "bindingGroup", p, scheme.bindingGroup, false)) scheme.bindingGroup = scheme.name;
            if (auto d = s.find("devices"); d != s.end()) {
                if (!d->is_array()) {
                    Error(p + ".devices", "expected a list of devices");
                } else {
                    for (size_t k = 0; k < d->size(); ++k) {
                        const Json& dev = (*d)[k];
                        const std::string dp = Index(p + ".devices", k);
                        InputControlScheme::DeviceRequirement req;
                        if (!dev.is_object()) {
                            Error(dp, "expected an object");
                            continue;
                        }
                        Keys(dev, dp, {"layout", "optional"});
                        if (!String(dev, "layout", dp, req.layout, true)) continue;
                        if (!IsKnownLayout(req.layout)) {
                            Error(dp + ".layout", "unknown device layout '" + req.layout + "'");
                            continue;
                        }
                        if (auto o = dev.find("optional"); o != dev.end()) {
                            if (o->is_boolean()) req.optional = o->get<bool>();
                            else Error(dp + ".optional", "expected a bool");
                        }
                        scheme.devices.push_back(req);
                    }
                }
            }
            // Tested after the devices, so their problems are reported too, and before the group
            // is recorded, so a rejected duplicate adds no group. The first definition stays.
            if (_asset.FindControlScheme(scheme.name)) {
                Error(p + ".name", "control scheme '" + scheme.name + "' is defined twice");
                continue;
            }
            // Has to precede the push_back, which moves the strings out of scheme.
            _groups.insert(scheme.bindingGroup);
            _asset.controlSchemes.push_back(std::move(scheme));
        }
    }

    void ReadMap(const Json& m, const std::string& path) {
        if (!m.is_object()) return Error(path, "expected an action map object");
        Keys(m, path, {"name", "actions"});
        std::string name;
        if (!String(m, "name", path, name, true)) return;
        // AddActionMap accepts duplicates, so they are stopped here; the second map is dropped
        // whole, with its actions unread.
        if (_asset.FindActionMap(name)) return Error(path + ".name", "action map '" + name + "' is defined twice");
        InputActionMap* map = _asset.AddActionMap(name);
        auto actions = m.find("actions");
        if (actions == m.end()) return;
        if (!actions->is_array()) return Error(path + ".actions", "expected a list of actions");
        for (size_t i = 0; i < actions->size(); ++i) ReadAction(*map, (*actions)[i], Index(path + ".actions", i));
    }

    void ReadAction(InputActionMap& map, const Json& a, const std::string& path) {
        if (!a.is_object()) return Error(path, "expected an action object");
        Keys(a, path, {"name", "type", "controlType", "processors", "pressPoint", "bindings"});
        std::string name, typeName = "Button", controlType;
        if (!String(a, "name", path, name, true)) return;
        // Uniqueness holds within one map. Another map may use the same action name, and a
        // "Map/Action" path tells them apart.
        if (map.FindAction(name)) return Error(path + ".name", "action '" + name + "' is defined twice in " + map.name());
        String(a, "type", path, typeName, false);
        InputActionType type;
        if (typeName == "Button") type = InputActionType::Button;
        else if (typeName == "Value") type = InputActionType::Value;
        else if (typeName == "PassThrough") type = InputActionType::PassThrough;
        else return Error(path + ".type", "unknown action type '" + typeName + "' (Button, Value or PassThrough)");
        // The default follows the action type: Button gives "Button", Value and PassThrough give
        // "Axis". A two-dimensional action must therefore ask for "Vector2" itself.
        if (!String(a, "controlType", path, controlType, false)) controlType = type == InputActionType::Button ? "Button" : "Axis";
        if (controlType != "Button" && controlType != "Axis" && controlType != "Vector2")
            return Error(path + ".controlType", "unknown control type '" + controlType + "' (Button, Axis or Vector2)");
        // Created only once the name and both types have passed, so earlier errors leave nothing
        // in the map. From here on, an error costs only the field or binding concerned.
        InputAction* action = map.AddAction(name, type, controlType);
        if (auto p = a.find("pressPoint"); p != a.end()) {
            // Zero is refused along with negatives: in a test such as InputControl::IsPressed,
            // magnitude >= 0 holds even for a control at rest. After a refusal the action keeps
            // the press point it was created with.
            if (p->is_number() && p->get<float>() > 0) action->pressPoint = p->get<float>();
            else Error(path + ".pressPoint", "expected a positive number");
        }
        if (auto p = a.find("processors"); p != a.end()) ReadProcessors(*p, path + ".processors", action->processors);
        auto bindings = a.find("bindings");
        if (bindings == a.end()) return;
        if (!bindings->is_array()) return Error(path + ".bindings", "expected a list of bindings");
        for (size_t i = 0; i < bindings->size(); ++i) ReadBinding(*action, (*bindings)[i], Index(path + ".bindings", i));
    }

    // Appends the entries that parse, in list order, and drops the others singly; a bad processor
    // does not cost the action or binding that carries it.
    void ReadProcessors(const Json& list, const std::string& path, std::vector<InputProcessor>& out) {
        if (!list.is_array()) return Error(path, "expected a list of processors such as \"stickDeadzone(min=0.2)\"");
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].is_string()) {
                Error(Index(path, i), "expected a string");
                continue;
            }
            InputProcessor p;
            std::string error;
            if (InputProcessor::Parse(list[i].get<std::string>(), p, error)) out.push_back(std::move(p));
            else Error(Index(path, i), error);
        }
    }

    // A missing list is fine and adds no groups, which keeps the binding active under any mask.
    // For that reason a bad group fails the whole binding: dropping just the group could turn a
    // restricted binding into one that is active everywhere. On failure out may hold the groups
    // read so far, so callers discard the binding.
    bool ReadGroups(const Json& j, const std::string& path, std::vector<std::string>& out) {
        auto g = j.find("groups");
        if (g == j.end()) return true;
        if (!g->is_array()) {
            Error(path + ".groups", "expected a list of binding groups");
            return false;
        }
        for (size_t i = 0; i < g->size(); ++i) {
            if (!(*g)[i].is_string()) {
                Error(Index(path + ".groups", i), "expected a string");
                return false;
            }
            std::string name = (*g)[i].get<std::string>();
            if (!_groups.count(name)) {
                Error(Index(path + ".groups", i), "binding group '" + name + "' belongs to no control scheme");
                return false;
            }
            out.push_back(name);
        }
        return true;
    }

    // Ids are unique across the whole asset, not per action, because FindBinding searches all maps
    // and overrides are matched by id. An id counts as taken once read, even if its binding is
    // dropped later, so reusing it further down is still reported.
    bool Id(const Json& j, const std::string& path, std::string& id) {
        if (!String(j, "id", path, id, true)) return false;
        if (!_ids.insert(id).second) {
            Error(path + ".id", "binding id '" + id + "' is used twice");
            return false;
        }
        return true;
    }

    // Goes from form to existence: the path must split, the layout must be known, and that
    // layout's prototype device must have the control. A control of "*" passes for a known layout
    // without the index lookup.
    bool CheckPath(const std::string& p, const std::string& path) {
        std::string layout, control;
        if (!InputScript::SplitPath(p, layout, control)) {
            Error(path, "'" + p + "' is not a control path like <Keyboard>/w");
            return false;
        }
        const InputDevice* proto = PrototypeDevice(layout);
        if (!proto) {
            Error(path, "unknown device layout '" + layout + "'");
            return false;
        }
        if (control != "*" && proto->ControlIndex(control) < 0) {
            Error(path, layout + " has no control '" + control + "'");
            return false;
        }
        return true;
    }

    // Appends one plain binding, or a composite followed directly by its parts. Nothing is
    // appended before the entry's own checks have passed, so an early return leaves the action's
    // list unchanged.
    void ReadBinding(InputAction& action, const Json& b, const std::string& path) {
        if (!b.is_object()) return Error(path, "expected a binding object");
        InputBinding binding;
        if (b.contains("composite")) {
            Keys(b, path, {"id", "composite", "mode", "groups", "processors", "parts"});
            if (!Id(b, path, binding.id)) return;
            // The result can be ignored: on failure path holds no composite name, and the else
            // below drops the binding. A composite's path is its kind and not a control path, so
            // CheckPath is not applied to it.
            String(b, "composite", path, binding.path, true);
            std::set<std::string> partNames;
            if (binding.path == "2DVector") {
                partNames = {"up", "down", "left", "right"};
            } else if (binding.path == "1DAxis") {
                partNames = {"positive", "negative"};
            } else {
                return Error(path + ".composite", "unknown composite '" + binding.path + "' (2DVector or 1DAxis)");
            }
            binding.name = binding.path;
            binding.isComposite = true;
            // A missing or mistyped mode keeps the default of InputBinding, while a string outside
            // these three drops the composite with its parts.
            if (String(b, "mode", path, binding.mode, false) && binding.mode != "digitalNormalized" &&
                binding.mode != "digital" && binding.mode != "analog")
                return Error(path + ".mode", "unknown mode '" + binding.mode + "' (digitalNormalized, digital or analog)");
            if (!ReadGroups(b, path, binding.groups)) return;
            if (auto p = b.find("processors"); p != b.end()) ReadProcessors(*p, path + ".processors", binding.processors);
            auto parts = b.find("parts");
            if (parts == b.end() || !parts->is_array() || parts->empty())
                return Error(path + ".parts", "a composite needs a list of parts");
            // Parts wait here because the loop still needs binding for its groups and path, and
            // because the composite has to stand before them in the list.
            std::vector<InputBinding> read;
            for (size_t i = 0; i < parts->size(); ++i) {
                const Json& part = (*parts)[i];
                const std::string pp = Index(path + ".parts", i);
                if (!part.is_object()) {
                    Error(pp, "expected a part object");
                    continue;
                }
                // "groups" is reported as unknown on a part: parts copy the groups of their
                // composite, which is why those are read first.
                Keys(part, pp, {"part", "id", "path", "processors"});
                InputBinding pb;
                pb.isPartOfComposite = true;
                pb.groups = binding.groups;
                if (!String(part, "part", pp, pb.name, true)) continue;
                if (!partNames.count(pb.name)) {
                    Error(pp + ".part", "a " + binding.path + " has no part '" + pb.name + "'");
                    continue;
                }
                // Stops at the first failure, and only this part is lost.
                if (!Id(part, pp, pb.id) || !String(part, "path", pp, pb.path, true) || !CheckPath(pb.path, pp + ".path")) continue;
                if (auto p = part.find("processors"); p != part.end()) ReadProcessors(*p, pp + ".processors", pb.processors);
                read.push_back(std::move(pb));
            }
            // A 2DVector with four good parts takes five adjacent entries; if "down" was rejected
            // it takes four, and the composite is still added.
            action.bindings.push_back(std::move(binding));
            for (auto& pb : read) action.bindings.push_back(std::move(pb));
            return;
        }
        Keys(b, path, {"id", "path", "groups", "processors"});
        if (!Id(b, path, binding.id) || !String(b, "path", path, binding.path, true)) return;
        if (!CheckPath(binding.path, path + ".path") || !ReadGroups(b, path, binding.groups)) return;
        // Comes last because processor errors do not drop the binding, unlike a bad id, path or
        // group.
        if (auto p = b.find("processors"); p != b.end()) ReadProcessors(*p, path + ".processors", binding.processors);
        action.bindings.push_back(std::move(binding));
    }

    InputActionAsset& _asset;
    ReadContext _ctx;
    std::set<std::string> _groups;
    std::set<std::string> _ids;
};

// Appends to out, so one list can gather the issues of several files. With a null out they are
// only logged.
void Report(std::vector<ReadIssue>& found, std::vector<ReadIssue>* out) {
    for (const ReadIssue& i : found) Log::Error("{}", i.ToString());
    if (out) out->insert(out->end(), found.begin(), found.end());
}

}  // namespace

// Leaves logging to the caller. Malformed JSON adds one issue at "$" and gives an empty asset;
// issues already in found are kept.
std::unique_ptr<InputActionAsset> InputActionAsset::Parse(const std::string& text, const std::string& file,
                                                          std::vector<ReadIssue>& found) {
    auto asset = std::make_unique<InputActionAsset>();
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {  // also a number past every double
        found.push_back({file, "$", std::string("malformed JSON: ") + e.what()});
        return asset;
    }
    Reader reader(*asset, file);
    reader.Read(root);
    found.insert(found.end(), reader.issues().begin(), reader.issues().end());
    return asset;
}

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(const std::string& text, const std::string& file,
                                                             std::vector<ReadIssue>* issues) {
    // A fresh list makes Report log only the issues of this text, not those already in the
    // caller's list.
    std::vector<ReadIssue> found;
    auto asset = Parse(text, file, found);
    Report(found, issues);
    return asset;
}

std::unique_ptr<InputActionAsset> InputActionAsset::LoadFile(const std::string& fullPath, const std::string& label,
                                                             std::vector<ReadIssue>* issues) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        std::vector<ReadIssue> found{{label, "$", "the file cannot be read"}};
        Report(found, issues);
        return std::make_unique<InputActionAsset>();
    }
    std::stringstream ss;
    // An empty file leaves the string empty, which FromJson then reports as malformed JSON.
    ss << in.rdbuf();
    auto asset = FromJson(ss.str(), label, issues);
    asset->path = label;
    return asset;
}

}  // namespace engine
