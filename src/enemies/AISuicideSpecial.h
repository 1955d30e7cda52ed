#pragma once
// The enemy dooms itself: it flashes a warning and dies (with the usual death
// notifications, so its death effects and drops happen) a set time after the use.
#include "engine/core/Routine.h"
#include "enemies/ai/AISpecial.h"

namespace kelvane {

class FlashSprite;
class Health;

class AISuicideSpecial : public AISpecial {
public:
    /// Seconds from the use to the death.
    float timeToActivate = 0.0f;
    SoundEffectSO* soundFX = nullptr;

    void Use(AIComponent* ai, engine::Transform* target) override;

private:
    engine::Routine Suicide(Health* health) const;
    engine::Routine Warning(FlashSprite* flasher) const;
};

}  // namespace kelvane
