#pragma once
// A character that starts the run with half its hearts gone.
#include "engine/core/Component.h"

namespace kelvane::Player {

class StartHalfHP : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace kelvane::Player
