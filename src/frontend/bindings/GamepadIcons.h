#pragma once
// Our glyphs for the controls of the two pad families: one sprite per control, picked by
// the device layout a binding is shown for and the control path below it.
#include <string>

#include "engine/reflect/Asset.h"

namespace engine {
class Sprite;
}

namespace kelvane {

struct GamepadIconset {
    engine::Sprite* buttonSouth = nullptr;
    engine::Sprite* buttonNorth = nullptr;
    engine::Sprite* buttonEast = nullptr;
    engine::Sprite* buttonWest = nullptr;
    engine::Sprite* startButton = nullptr;
    engine::Sprite* selectButton = nullptr;
    engine::Sprite* leftTrigger = nullptr;
    engine::Sprite* rightTrigger = nullptr;
    engine::Sprite* leftShoulder = nullptr;
    engine::Sprite* rightShoulder = nullptr;
    engine::Sprite* dpad = nullptr;
    engine::Sprite* dpadUp = nullptr;
    engine::Sprite* dpadDown = nullptr;
    engine::Sprite* dpadLeft = nullptr;
    engine::Sprite* dpadRight = nullptr;
    engine::Sprite* leftStick = nullptr;
    engine::Sprite* rightStick = nullptr;
    engine::Sprite* leftStickPress = nullptr;
    engine::Sprite* rightStickPress = nullptr;

    /// The sprite of a control path ("buttonSouth", "dpad/up", "start"), or null.
    engine::Sprite* GetSprite(const std::string& controlPath) const;
};

class GamepadIcons : public engine::Asset {
public:
    GamepadIconset psIcons;
    GamepadIconset xboxIcons;

    /// The DualShock family's set for layouts derived from "DualShockGamepad", the other
    /// set for any other pad, none for keyboards, mice and touch.
    engine::Sprite* GetIcon(const std::string& deviceLayoutName, const std::string& controlPath) const;
};

}  // namespace kelvane
