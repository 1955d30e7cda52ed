#pragma once
// Counts a collision as a player hit for on-hit effects, without dealing damage itself.
#include "engine/core/Component.h"

namespace kelvane {

class TriggerOnHitEffects : public engine::Behaviour {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace kelvane
