/*
 * Ends an enemy's life on a fuse: one use starts two routines, one that waits and then kills
 * through Health, and one that flashes the sprite. They share only timeToActivate, and neither
 * reports to the other. Without a Health component nothing starts, not even the sound.
 */
#include "enemies/AISuicideSpecial.h"

#include "combat/Health.h"
#include "enemies/ai/AIComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "frontend/audio/SoundEffectSO.h"
#include "fx/FlashSprite.h"

namespace kelvane {

ENGINE_TYPE(AISuicideSpecial, AISpecial) {
    t.Field("timeToActivate", &AISuicideSpecial::timeToActivate).Field("soundFX", &AISuicideSpecial::soundFX);
}

void AISuicideSpecial::Use(AIComponent* ai, engine::Transform*) {
    if (!ai) return;
    Health* health = ai->GetComponent<Health>();
    if (!health) {
        engine::Log::Warning("AI is missing health component: {}", ai->gameObject()->name);
        return;
    }
    // Both routines run on the enemy's component, because this asset keeps no state per use.
    ai->StartCoroutine(Suicide(health));
    Play(soundFX);
    if (FlashSprite* flasher = ai->GetComponent<FlashSprite>()) ai->StartCoroutine(Warning(flasher));
}

engine::Routine AISuicideSpecial::Suicide(Health* health) const {
    co_await engine::WaitForSeconds(timeToActivate);
    health->AutoKill(true);
}

// With a fuse of 1 s the loop makes about eight passes of 0.2 s, 1.6 s in all; a fuse of 0.2 s or
// less gives no flash.
engine::Routine AISuicideSpecial::Warning(FlashSprite* flasher) const {
    // The counter grows by half a wait each time, so the warning outlasts the fuse and
    // keeps flashing until the death ends it.
    for (float counter = 0.0f; counter < timeToActivate - 0.2f; counter += 0.1f) {
        flasher->Flash();
        co_await engine::WaitForSeconds(0.2f);
    }
}

}  // namespace kelvane
