#pragma once
// Shows a floating damage number over an enemy; the enemy's template binds its Health's
// hurt event to OnDamageTaken. In a crowd the numbers stay readable: hits on an enemy
// whose number is still up add into that number, and once crowdLimit numbers are up
// no new one appears.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace kelvane {

class WorldTextPopup;

class DamagePopupSpawner : public engine::Behaviour {
public:
    /// Pool tag of the damage-number template.
    std::string popupOpTag;
    /// Seconds after a hit during which the next hit adds into the shown number; 0 shows
    /// every hit on its own.
    float mergeWindow = 0.0f;
    /// Most damage numbers up at once before new ones are left out; 0 is no limit.
    int32_t crowdLimit = 0;

    /// Shows |amount| at the enemy's position, or adds it to the number still up; 0
    /// shows nothing, and neither does anything while damage numbers are switched off.
    void OnDamageTaken(int32_t amount);

    /// The number this enemy shows now, or null.
    WorldTextPopup* shownPopup() const;

private:
    engine::Ref<WorldTextPopup> _popup;
    // Which showing of the pooled popup is ours: it may have gone back and come out for
    // another enemy since.
    uint32_t _showing = 0;
    int64_t _total = 0;
    double _lastHit = 0.0;
};

}  // namespace kelvane
