#pragma once
// One special picked at random from a pool at each use, so an enemy's attacks vary.
#include <vector>

#include "enemies/ai/AISpecial.h"

namespace kelvane {

class AIPickRandomSpecial : public AISpecial {
public:
    std::vector<AISpecial*> specialPool;

    void Use(AIComponent* ai, engine::Transform* target) override;
};

}  // namespace kelvane
