#pragma once
// When a perk effect fires: a trigger listens to one game event, filters it and raises
// Triggered with the scene object the action should work on.
#include "engine/core/Event.h"
#include "engine/reflect/Reflect.h"

namespace engine {
class GameObject;
}

namespace kelvane::Player {
class PlayerController;
}

namespace kelvane::PerkSystem {

class Trigger : public engine::Serializable {
public:
    /// (this trigger, target scene object or null).
    engine::Event<Trigger*, engine::GameObject*> Triggered;

    /// Starts listening for the player's take.
    virtual void OnEquip(Player::PlayerController* player) = 0;
    /// Stops listening: removes exactly what OnEquip added. The base listens to nothing.
    virtual void OnUnEquip(Player::PlayerController* player);

    /// Raises Triggered with (this, target) when anyone listens.
    void RaiseTrigger(engine::GameObject* target);
};

}  // namespace kelvane::PerkSystem
