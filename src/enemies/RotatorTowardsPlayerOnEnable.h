#pragma once
// Turns its object to face the player whenever it is enabled (a pooled shot aimed at
// the player when it is fired).
#include "engine/core/Component.h"

namespace kelvane {

class RotatorTowardsPlayerOnEnable : public engine::Behaviour {
public:
    void OnEnable() override;
};

}  // namespace kelvane
