/*
 * Negates both components of the direction and passes the rest unchanged to Shooter::Shoot, so
 * aiming along (1, 0) fires along (-1, 0).
 */
#include "player/ShooterReverse.h"

#include "engine/reflect/Reflect.h"

namespace kelvane::Player {

ENGINE_TYPE(ShooterReverse, Shooter) {}

void ShooterReverse::Shoot(ProjectileRecipe& recipe, engine::Vector2 direction, int32_t count, float spread,
                           float inaccuracy) {
    Shooter::Shoot(recipe, engine::Vector2(-direction.x, -direction.y), count, spread, inaccuracy);
}

}  // namespace kelvane::Player
