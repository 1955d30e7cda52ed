#pragma once
// In headless runs (screenshots, smoke runs) nobody presses fire; this holds the fire
// control down from the first frame so the test arena fights on its own.
#include <string>

#include "engine/core/Component.h"

namespace kelvane::Player {

class HoldFireWhenHeadless : public engine::Behaviour {
public:
    /// The control held down.
    std::string controlPath = "<Mouse>/leftButton";

    void Start() override;
};

}  // namespace kelvane::Player
