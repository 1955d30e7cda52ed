#pragma once
// On a damage-number template: the colour its text takes for each damage type, so a
// player tells a burn tick from a bolt or a curse blow at a glance.
#include <vector>

#include "combat/pools/DamageType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace kelvane {

class DamageTypeColors : public engine::Behaviour {
public:
    /// One colour per damage type, in the order of DamageType; missing ones are white.
    std::vector<engine::Color> byType;

    engine::Color ColorOf(DamageType type) const;
};

}  // namespace kelvane
