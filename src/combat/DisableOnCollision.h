#pragma once
// Deactivates its object (back to its pool) when a collision begins.
#include "engine/core/Component.h"

namespace kelvane {

class DisableOnCollision : public engine::Behaviour {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace kelvane
