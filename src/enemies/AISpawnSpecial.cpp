/*
 * Has the Spawner among the enemy's children release objects numSpawns times. Use triggers the
 * animation once for the whole series and leaves the timing to Releases.
 */
#include "enemies/AISpawnSpecial.h"

#include "enemies/ai/AIComponent.h"
#include "enemies/Spawner.h"
#include "engine/reflect/Reflect.h"
#include "frontend/audio/SoundEffectSO.h"

namespace kelvane {

ENGINE_TYPE(AISpawnSpecial, AISpecial) {
    t.Field("soundFX", &AISpawnSpecial::soundFX)
        .Field("spawnWinduptime", &AISpawnSpecial::spawnWinduptime, engine::FieldRange::AtLeast(0))
        .Field("numSpawns", &AISpawnSpecial::numSpawns);
}

void AISpawnSpecial::Use(AIComponent* ai, engine::Transform*) {
    if (!ai) return;
    Spawner* spawner = ai->GetComponentInChildren<Spawner>();
    Trigger(ai, "Special");
    ai->StartCoroutine(Releases(spawner));
}

engine::Routine AISpawnSpecial::Releases(engine::Ref<Spawner> spawner) const {
    for (int32_t i = 0; i < numSpawns; ++i) {
        // The wait comes before each release: 3 spawns with a windup of 0.5 happen at 0.5, 1 and
        // 1.5 seconds.
        co_await engine::WaitForSeconds(spawnWinduptime);
        Play(soundFX);
        // The Spawner may be absent or gone by now; the sound plays regardless.
        if (Spawner* s = spawner.get()) s->Spawn();
    }
}

}  // namespace kelvane
