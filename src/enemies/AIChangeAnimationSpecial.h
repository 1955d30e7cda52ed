#pragma once
// A special that only plays the enemy's "Special" animation (the animation itself
// carries whatever happens, a taunt or a hop).
#include "enemies/ai/AISpecial.h"

namespace kelvane {

class AIChangeAnimationSpecial : public AISpecial {
public:
    void Use(AIComponent* ai, engine::Transform* target) override;
};

}  // namespace kelvane
