/*
 * Builds a device's controls from its layout and keeps related controls in step when one is
 * written. Build fills three parallel vectors, so one index names a control, its lower-case path
 * and its derivation links. Writes enter through SetValue or ResetState and reach Store, which
 * calls Derive to update dependent controls; changed indices collect in the caller's vector.
 * Derivation uses fixed offsets, so the order in which Build adds controls matters. Layout
 * questions are answered from a small parent table, and cached prototype devices supply display
 * names.
 */
#include "engine/input/InputDevice.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>

#include "engine/input/KeyTable.h"

namespace engine {

namespace {

// std::tolower is undefined for negative values other than EOF, which a plain char can hold for
// non-ASCII bytes, hence the cast to unsigned char.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Keys are lower case because lookups go through Lower. An empty parent marks a root, and
// BaseLayout also returns empty for unknown names, so IsKnownLayout has to count the key instead.
const std::map<std::string, std::string>& Parents() {
    static const std::map<std::string, std::string> parents = {
        {"gamepad", ""},          {"dualshockgamepad", "Gamepad"}, {"xinputcontroller", "Gamepad"},
        {"switchprocontroller", "Gamepad"}, {"pointer", ""},       {"mouse", "Pointer"},
        {"touchscreen", "Pointer"}, {"keyboard", ""},
    };
    return parents;
}

constexpr int kTouches = 10;

}  // namespace

float InputControl::Magnitude() const {
    return kind == ControlKind::Vector2 ? value.magnitude() : std::fabs(value.x);
}

std::string BaseLayout(const std::string& layout) {
    auto it = Parents().find(Lower(layout));
    return it == Parents().end() ? std::string() : it->second;
}

bool IsKnownLayout(const std::string& layout) { return Parents().count(Lower(layout)) > 0; }

// Starts with the layout itself, then climbs: DualShockGamepad against gamepad fails at first,
// moves up to Gamepad and matches. An unknown name still matches itself; an empty one matches
// nothing.
bool LayoutDerivesFrom(const std::string& layout, const std::string& base) {
    const std::string b = Lower(base);
    for (std::string l = layout; !l.empty(); l = BaseLayout(l))
        if (Lower(l) == b) return true;
    return false;
}

// productName is declared before _layout, so it copies the argument before the move empties it.
// Build reads _layout and so has to run after it is set.
InputDevice::InputDevice(std::string layout, std::string name, int deviceId)
    : productName(layout), _layout(std::move(layout)), _name(std::move(name)), _id(deviceId) {
    Build();
}

int InputDevice::Add(std::string name, std::string display, ControlKind kind, bool noisy, bool synthetic) {
    InputControl c;
    c.name = std::move(name);
    c.displayName = std::move(display);
    c.kind = kind;
    c.noisy = noisy;
    c.synthetic = synthetic;
    _lowerNames.push_back(Lower(c.name));
    _controls.push_back(std::move(c));
    _links.emplace_back();
    return static_cast<int>(_controls.size()) - 1;
}

// The six sub-controls follow in the order x, y, up, down, left, right. Derive reaches them as
// offsets 0 to 5 from the first, so nothing may be inserted between them.
void InputDevice::AddStick(const std::string& name, const std::string& display, bool noisy) {
    int stick = Add(name, display, ControlKind::Vector2, noisy);
    int first = Add(name + "/x", display + " X", ControlKind::Axis, noisy, true);
    Add(name + "/y", display + " Y", ControlKind::Axis, noisy, true);
    Add(name + "/up", display + " Up", ControlKind::Button, noisy, true);
    Add(name + "/down", display + " Down", ControlKind::Button, noisy, true);
    Add(name + "/left", display + " Left", ControlKind::Button, noisy, true);
    Add(name + "/right", display + " Right", ControlKind::Button, noisy, true);
    _links[stick].vectorChildren = first;
}

// Mouse and Touchscreen are tested before Pointer because both derive from it and would otherwise
// get the generic pointer controls. An unknown layout matches no branch and leaves the device
// without controls.
void InputDevice::Build() {
    using K = ControlKind;
    if (LayoutDerivesFrom(_layout, "Keyboard")) {
        for (const auto& key : input_detail::Keys()) Add(key.name, key.display, K::Button);
        // Added after the keys, so Derive can scan indices 0 to _anyKey - 1 and meet nothing but
        // keys.
        _anyKey = Add("anyKey", "Any Key", K::Button, false, true);
    } else if (LayoutDerivesFrom(_layout, "Gamepad")) {
        Add("buttonSouth", "A", K::Button);
        Add("buttonEast", "B", K::Button);
        Add("buttonWest", "X", K::Button);
        Add("buttonNorth", "Y", K::Button);
        Add("leftShoulder", "LB", K::Button);
        Add("rightShoulder", "RB", K::Button);
        Add("leftTrigger", "LT", K::Axis);
        Add("rightTrigger", "RT", K::Axis);
        Add("start", "Start", K::Button);
        Add("select", "Select", K::Button);
        Add("leftStickPress", "LS", K::Button);
        Add("rightStickPress", "RS", K::Button);
        // Reverse of a stick: the four buttons hold the real state and the vector is computed from
        // them. Derive and SetValue count on the order up, down, left, right from this index.
        int up = Add("dpad/up", "D-Pad Up", K::Button);
        Add("dpad/down", "D-Pad Down", K::Button);
        Add("dpad/left", "D-Pad Left", K::Button);
        Add("dpad/right", "D-Pad Right", K::Button);
        int dpad = Add("dpad", "D-Pad", K::Vector2, false, true);
        _links[dpad].composedFrom = up;
        for (int i = 0; i < 4; ++i) _links[up + i].composeParent = dpad;
        AddStick("leftStick", "Left Stick");
        AddStick("rightStick", "Right Stick");
    } else if (LayoutDerivesFrom(_layout, "Mouse")) {
        AddStick("position", "Position", true);
        AddStick("delta", "Delta", true);
        AddStick("scroll", "Scroll");
        int left = Add("leftButton", "Left Button", K::Button);
        Add("rightButton", "Right Button", K::Button);
        Add("middleButton", "Middle Button", K::Button);
        Add("forwardButton", "Forward", K::Button);
        Add("backButton", "Back", K::Button);
        // Since C++17 the right side of an assignment is evaluated first, so _links has finished
        // growing before _links[left] is looked up. The mirror lets a Pointer press binding follow
        // the left button.
        _links[left].mirror = Add("press", "Press", K::Button, false, true);
    } else if (LayoutDerivesFrom(_layout, "Touchscreen")) {
        // The primary touch is mirrored into position/press/delta by the input system.
        AddStick("position", "Position", true);
        AddStick("delta", "Delta", true);
        Add("press", "Touch", K::Button);
        for (int i = 0; i < kTouches; ++i) {
            std::string t = "touch" + std::to_string(i);
            std::string d = "Touch #" + std::to_string(i);
            Add(t + "/position", d + " Position", K::Vector2, true);
            Add(t + "/delta", d + " Delta", K::Vector2, true);
            Add(t + "/press", d, K::Button);
        }
    } else if (LayoutDerivesFrom(_layout, "Pointer")) {
        // What every pointer has; bindings to <Pointer>/... match mice and touch screens.
        AddStick("position", "Position", true);
        AddStick("delta", "Delta", true);
        Add("press", "Press", K::Button);
    }
}

int InputDevice::ControlIndex(const std::string& path) const {
    const std::string l = Lower(path);
    for (size_t i = 0; i < _lowerNames.size(); ++i)
        if (_lowerNames[i] == l) return static_cast<int>(i);
    return -1;
}

InputControl* InputDevice::TryGetControl(const std::string& path) {
    int i = ControlIndex(path);
    return i < 0 ? nullptr : &_controls[i];
}

const InputControl* InputDevice::TryGetControl(const std::string& path) const {
    int i = ControlIndex(path);
    return i < 0 ? nullptr : &_controls[i];
}

void InputDevice::Store(int index, Vector2 v, std::vector<int>& changed) {
    InputControl& c = _controls[index];
    if (c.kind != ControlKind::Vector2) v.y = 0;
    // Stopping on an equal value keeps unchanged controls out of changed and ends the recursion
    // between Store and Derive.
    if (c.value == v) return;
    c.value = v;
    changed.push_back(index);
    Derive(index, changed);
}

void InputDevice::Derive(int index, std::vector<int>& changed) {
    const Links& l = _links[index];
    const Vector2 v = _controls[index].value;
    if (l.vectorChildren >= 0) {
        const int c = l.vectorChildren;
        // A stick at (0.5, -1) gives x 0.5, y -1, up 0, down 1, left 0 and right 0.5, so direction
        // buttons keep their analogue strength.
        Store(c + 0, {v.x, 0}, changed);
        Store(c + 1, {v.y, 0}, changed);
        Store(c + 2, {std::max(0.0f, v.y), 0}, changed);
        Store(c + 3, {std::max(0.0f, -v.y), 0}, changed);
        Store(c + 4, {std::max(0.0f, -v.x), 0}, changed);
        Store(c + 5, {std::max(0.0f, v.x), 0}, changed);
    }
    if (l.composeParent >= 0) {
        const int b = _links[l.composeParent].composedFrom;
        // Opposite directions cancel, so left and right held together give x 0. Up with right
        // gives (1, 1), which is not scaled to unit length.
        const Vector2 d{_controls[b + 3].value.x - _controls[b + 2].value.x,
                        _controls[b + 0].value.x - _controls[b + 1].value.x};
        InputControl& p = _controls[l.composeParent];
        if (!(p.value == d)) {
            p.value = d;
            changed.push_back(l.composeParent);
        }
    }
    if (l.mirror >= 0) Store(l.mirror, v, changed);
    // The keys are rescanned, so releasing one while another is held leaves anyKey at 1. Excluding
    // _anyKey itself spares a second scan when Store calls back into Derive.
    if (_anyKey >= 0 && index != _anyKey) {
        bool any = false;
        for (int i = 0; i < _anyKey && !any; ++i) any = _controls[i].value.x >= 0.5f;
        Store(_anyKey, {any ? 1.0f : 0.0f, 0}, changed);
    }
}

bool InputDevice::SetValue(int index, Vector2 value, std::vector<int>& changed) {
    if (index < 0 || index >= static_cast<int>(_controls.size())) return false;
    if (_links[index].composedFrom >= 0) {
        // Writing the dpad as a vector presses its direction buttons.
        const int b = _links[index].composedFrom;
        // The thresholds are strict: 0.5 presses nothing, and (0.7, -0.2) ends as (1, 0). The
        // vector is rebuilt after each button change, so going from right to left passes through
        // (0, 0) before reaching (-1, 0), and changed then holds the dpad index twice.
        Store(b + 0, {value.y > 0.5f ? 1.0f : 0.0f, 0}, changed);
        Store(b + 1, {value.y < -0.5f ? 1.0f : 0.0f, 0}, changed);
        Store(b + 2, {value.x < -0.5f ? 1.0f : 0.0f, 0}, changed);
        Store(b + 3, {value.x > 0.5f ? 1.0f : 0.0f, 0}, changed);
        return true;
    }
    Store(index, value, changed);
    return true;
}

void InputDevice::ResetState(std::vector<int>& changed) {
    // Synthetic controls are skipped because Derive recomputes them as their sources return to
    // zero.
    for (size_t i = 0; i < _controls.size(); ++i)
        if (!_controls[i].synthetic) Store(static_cast<int>(i), {}, changed);
}

// Each known layout gets one prototype, built on first request and kept in the static map, so
// returned pointers stay valid across later calls. Unknown names are turned away first because
// operator[] would add an entry for them.
const InputDevice* PrototypeDevice(const std::string& layout) {
    if (!IsKnownLayout(layout)) return nullptr;
    static std::map<std::string, std::unique_ptr<InputDevice>> prototypes;
    auto& proto = prototypes[Lower(layout)];
    if (!proto) proto = std::make_unique<InputDevice>(layout, layout, -1);
    return proto.get();
}

// Tries the family table, then the prototype's own name, then falls back to the path as given. On
// XInputController, start becomes Menu, while buttonSouth is not in that table and comes out as
// the prototype's A.
std::string ControlDisplayName(const std::string& layout, const std::string& controlPath) {
    struct Names {
        const char* layout;
        std::map<std::string, std::string> names;
    };
    static const Names families[] = {
        {"DualShockGamepad",
         {{"buttonsouth", "Cross"}, {"buttoneast", "Circle"}, {"buttonwest", "Square"}, {"buttonnorth", "Triangle"},
          {"leftshoulder", "L1"}, {"rightshoulder", "R1"}, {"lefttrigger", "L2"}, {"righttrigger", "R2"},
          {"start", "Options"}, {"select", "Share"}, {"leftstickpress", "L3"}, {"rightstickpress", "R3"}}},
        {"SwitchProController",
         {{"buttonsouth", "B"}, {"buttoneast", "A"}, {"buttonwest", "Y"}, {"buttonnorth", "X"},
          {"leftshoulder", "L"}, {"rightshoulder", "R"}, {"lefttrigger", "ZL"}, {"righttrigger", "ZR"},
          {"start", "+"}, {"select", "-"}}},
        {"XInputController", {{"start", "Menu"}, {"select", "View"}}},
    };
    const std::string p = Lower(controlPath);
    for (const Names& f : families) {
        if (!LayoutDerivesFrom(layout, f.layout)) continue;
        auto it = f.names.find(p);
        if (it != f.names.end()) return it->second;
    }
    if (const InputDevice* proto = PrototypeDevice(layout))
        if (const InputControl* c = proto->TryGetControl(controlPath)) return c->displayName;
    return controlPath;
}

}  // namespace engine
