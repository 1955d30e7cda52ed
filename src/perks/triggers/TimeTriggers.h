#pragma once
// Triggers that need no game event: once at equip, or on a fixed period.
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "perks/Trigger.h"
#include "perks/actions/PlayerRoutines.h"

namespace kelvane::PerkSystem::Triggers {

/// Fires once, inside OnEquip, on the player.
class InstantTrigger : public Trigger {
public:
    void OnEquip(Player::PlayerController* player) override;
};

/// Fires on the player every triggerIntervalSeconds of scaled time, first one interval
/// after equipping, for as long as the player's component lives.
class PeriodicTrigger : public Trigger {
public:
    float triggerIntervalSeconds = 0.0f;

    void OnEquip(Player::PlayerController* player) override;

private:
    // The routine runs on the player's component and may outlive this take's copy;
    // it checks this flag before touching the trigger.
    LifeToken _life;
    static engine::Routine Tick(PeriodicTrigger* self, std::shared_ptr<bool> alive, float interval,
                                engine::Ref<engine::GameObject> target);
};

}  // namespace kelvane::PerkSystem::Triggers
