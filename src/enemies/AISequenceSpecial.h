#pragma once
// Several specials one after the other, with a pause after each.
#include <vector>

#include "engine/core/Routine.h"
#include "enemies/ai/AISpecial.h"

namespace kelvane {

class AISequenceSpecial : public AISpecial {
public:
    std::vector<AISpecial*> specialSequence;
    /// Seconds after each special, the last one included.
    float delayBetweenSpecials = 0.0f;

    void Use(AIComponent* ai, engine::Transform* target) override;

private:
    engine::Routine Sequence(AIComponent* ai, engine::Ref<engine::Transform> target) const;
};

}  // namespace kelvane
