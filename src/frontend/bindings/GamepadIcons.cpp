/*
 * Turns a device layout and a control path into a glyph. GetIcon picks the icon set by the
 * layout's family, and GetSprite then finds the control in that set through a table shared by both
 * sets. A null result means there is no glyph, and the binding displays then show the control's
 * name.
 */
#include "frontend/bindings/GamepadIcons.h"

#include "engine/input/InputDevice.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"

namespace kelvane {

ENGINE_TYPE(GamepadIconset, void) {
    t.Field("buttonSouth", &GamepadIconset::buttonSouth)
        .Field("buttonNorth", &GamepadIconset::buttonNorth)
        .Field("buttonEast", &GamepadIconset::buttonEast)
        .Field("buttonWest", &GamepadIconset::buttonWest)
        .Field("startButton", &GamepadIconset::startButton)
        .Field("selectButton", &GamepadIconset::selectButton)
        .Field("leftTrigger", &GamepadIconset::leftTrigger)
        .Field("rightTrigger", &GamepadIconset::rightTrigger)
        .Field("leftShoulder", &GamepadIconset::leftShoulder)
        .Field("rightShoulder", &GamepadIconset::rightShoulder)
        .Field("dpad", &GamepadIconset::dpad)
        .Field("dpadUp", &GamepadIconset::dpadUp)
        .Field("dpadDown", &GamepadIconset::dpadDown)
        .Field("dpadLeft", &GamepadIconset::dpadLeft)
        .Field("dpadRight", &GamepadIconset::dpadRight)
        .Field("leftStick", &GamepadIconset::leftStick)
        .Field("rightStick", &GamepadIconset::rightStick)
        .Field("leftStickPress", &GamepadIconset::leftStickPress)
        .Field("rightStickPress", &GamepadIconset::rightStickPress);
}

ENGINE_TYPE(GamepadIcons, engine::Asset) {
    t.Field("psIcons", &GamepadIcons::psIcons).Field("xboxIcons", &GamepadIcons::xboxIcons);
}

// The path must match an entry exactly, including case. A known control whose sprite was not
// assigned gives null, just like an unknown path.
engine::Sprite* GamepadIconset::GetSprite(const std::string& p) const {
    struct Entry {
        const char* path;
        // Points to a member rather than to a sprite, so one static table serves any icon set and
        // sees the sprites that set holds at the time of the call.
        engine::Sprite* GamepadIconset::*sprite;
    };
    static const Entry kEntries[] = {
        {"buttonSouth", &GamepadIconset::buttonSouth},       {"buttonNorth", &GamepadIconset::buttonNorth},
        {"buttonEast", &GamepadIconset::buttonEast},         {"buttonWest", &GamepadIconset::buttonWest},
        {"start", &GamepadIconset::startButton},             {"select", &GamepadIconset::selectButton},
        {"leftTrigger", &GamepadIconset::leftTrigger},       {"rightTrigger", &GamepadIconset::rightTrigger},
        {"leftShoulder", &GamepadIconset::leftShoulder},     {"rightShoulder", &GamepadIconset::rightShoulder},
        {"dpad", &GamepadIconset::dpad},                     {"dpad/up", &GamepadIconset::dpadUp},
        {"dpad/down", &GamepadIconset::dpadDown},            {"dpad/left", &GamepadIconset::dpadLeft},
        {"dpad/right", &GamepadIconset::dpadRight},          {"leftStick", &GamepadIconset::leftStick},
        {"rightStick", &GamepadIconset::rightStick},         {"leftStickPress", &GamepadIconset::leftStickPress},
        {"rightStickPress", &GamepadIconset::rightStickPress},
    };
    // Whole strings are compared, so "dpad" and "dpad/up" stay separate entries. The keys are
    // control paths, not field names: "start" leads to startButton.
    for (const Entry& e : kEntries)
        if (p == e.path) return this->*e.sprite;
    return nullptr;
}

engine::Sprite* GamepadIcons::GetIcon(const std::string& layout, const std::string& controlPath) const {
    // Tested before the general pad layout, because a layout deriving from both would otherwise
    // get the other set. There is no fallback between the sets: a sprite missing from psIcons
    // gives null even if xboxIcons has one.
    if (engine::LayoutDerivesFrom(layout, "DualShockGamepad")) return psIcons.GetSprite(controlPath);
    if (engine::LayoutDerivesFrom(layout, "Gamepad")) return xboxIcons.GetSprite(controlPath);
    return nullptr;
}

}  // namespace kelvane
