#pragma once
// The enemy releases objects from its own spawn points (the Spawner among its children)
// a few times in a row, each after a windup.
#include <cstdint>

#include "engine/core/Routine.h"
#include "enemies/ai/AISpecial.h"

namespace kelvane {

class Spawner;

class AISpawnSpecial : public AISpecial {
public:
    SoundEffectSO* soundFX = nullptr;
    /// Seconds before each release.
    float spawnWinduptime = 0.0f;
    int32_t numSpawns = 0;

    void Use(AIComponent* ai, engine::Transform* target) override;

private:
    engine::Routine Releases(engine::Ref<Spawner> spawner) const;
};

}  // namespace kelvane
