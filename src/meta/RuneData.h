#pragma once
// A rune as the loadout carries it into a run. The rune kinds derive from it; until
// they exist a loadout carries no runes and applying them is an empty step.
#include <cstdint>

#include "engine/reflect/Asset.h"

namespace kelvane {
namespace Player {
class PlayerController;
}

class RuneData : public engine::Asset {
public:
    /// Bought level; 0 = not bought.
    int32_t level = 0;
    /// The single call through which a rune enters a run.
    virtual void Apply(Player::PlayerController* player) = 0;
};

}  // namespace kelvane
