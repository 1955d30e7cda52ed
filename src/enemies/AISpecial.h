#pragma once
// Base of the enemy specials (data assets): what an enemy does when the player is in
// its special range.
#include "engine/reflect/Asset.h"

namespace engine {
class Transform;
}

namespace kelvane {

class AIComponent;

class AISpecial : public engine::Asset {
public:
    /// Uses the special of ai against target.
    virtual void Use(AIComponent* ai, engine::Transform* target) = 0;
};

}  // namespace kelvane
