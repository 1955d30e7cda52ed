#pragma once
// Shows a floating damage number over an enemy; the enemy's template binds its Health's
// hurt event to OnDamageTaken.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace kelvane {

class DamagePopupSpawner : public engine::Behaviour {
public:
    /// Pool tag of the damage-number template.
    std::string popupOpTag;

    /// Shows |amount| at the enemy's position; 0 shows nothing.
    void OnDamageTaken(int32_t amount);
};

}  // namespace kelvane
