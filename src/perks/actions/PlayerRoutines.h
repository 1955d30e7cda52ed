#pragma once
// Timed routines of perk actions run on the live player's component, and may outlive
// the working copy that started them; a life token tells them when it is gone.
#include <memory>

#include "engine/core/Routine.h"

namespace kelvane::PerkSystem {

/// Flips to false when its owner is destroyed; routines hold a copy of the flag.
class LifeToken {
public:
    LifeToken() = default;
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;
    ~LifeToken() { *_alive = false; }
    std::shared_ptr<bool> get() const { return _alive; }

private:
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

/// Starts the routine on the live player's component; false when there is no player.
bool StartOnPlayer(engine::Routine routine);

}  // namespace kelvane::PerkSystem
