#pragma once
// The damage an object deals to what it touches; other systems write it (an explosion
// receives the damage of the projectile that made it).
#include <cstdint>

#include "engine/core/Component.h"

namespace kelvane {

class Harmful : public engine::Behaviour {
public:
    int32_t damageAmount = 0;
};

}  // namespace kelvane
