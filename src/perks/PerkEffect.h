#pragma once
// One authored (trigger, action) pair of a powerup, with an optional activation cap.
// Lives inside a working copy, so its counters belong to one take.
#include <cstdint>
#include <memory>

#include "engine/core/Subscription.h"
#include "perks/Action.h"
#include "perks/Trigger.h"

namespace kelvane::Player {
class PlayerController;
}

namespace kelvane::PerkSystem {

struct PerkEffect {
    /// Whether the number of activations is capped at limit.
    bool limitActivations = false;
    int32_t limit = 1;
    /// Activations so far; never reset.
    int32_t _activations = 0;
    std::unique_ptr<Trigger> trigger;
    std::unique_ptr<Action> action;
    /// Registered on the trigger's Triggered event.
    bool _subscribed = false;
    /// That registration; it leaves the trigger's event with this effect.
    engine::Subscription _triggered;

    PerkEffect() = default;
    PerkEffect(PerkEffect&&) = default;
    PerkEffect& operator=(PerkEffect&&) = default;

    /// Subscribes and initialises the action the first time, then lets the trigger listen.
    void Equip(Player::PlayerController* player);
    /// Unsubscribes and lets the trigger stop listening.
    void UnEquip(Player::PlayerController* player);
    /// Runs the action on the target, within the activation limit.
    void OnTriggered(Trigger* sender, engine::GameObject* target);
};

}  // namespace kelvane::PerkSystem
