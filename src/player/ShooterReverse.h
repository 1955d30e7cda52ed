#pragma once
// A shooter that fires backwards, away from the aiming point.
#include "player/Shooter.h"

namespace kelvane::Player {

class ShooterReverse : public Shooter {
public:
    void Shoot(ProjectileRecipe& recipe, engine::Vector2 direction, int32_t count, float spread,
               float inaccuracy) override;
};

}  // namespace kelvane::Player
