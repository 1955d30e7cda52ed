#pragma once
// Lasers: the enemy shows its windup child (the warning), then after the windup its
// laser child. Both children switch themselves off again.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "enemies/ai/AISpecial.h"

namespace kelvane {

class AILasersSpecial : public AISpecial {
public:
    float windupTime = 0.0f;
    /// Tags of the enemy's direct children that are the warning and the laser.
    std::string windupTag;
    std::string laserTag;
    SoundEffectSO* laserSFX = nullptr;
    SoundEffectSO* windupSFX = nullptr;

    void Use(AIComponent* ai, engine::Transform* target) override;

private:
    engine::Routine Fire(AIComponent* ai, engine::Ref<engine::GameObject> laser) const;
};

}  // namespace kelvane
