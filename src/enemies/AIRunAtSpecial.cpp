/*
 * Charges along a line fixed at the moment of use. Use works out the unit direction to the target
 * and hands it to Run, which waits out the windup on the enemy and then sets the mover's velocity
 * once. The target is not looked at again.
 */
#include "enemies/AIRunAtSpecial.h"

#include "enemies/ai/AIComponent.h"
#include "enemies/movement/MoveComponent2D.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "frontend/audio/SoundEffectSO.h"

namespace kelvane {

ENGINE_TYPE(AIRunAtSpecial, AISpecial) {
    t.Field("runSpeed", &AIRunAtSpecial::runSpeed, engine::FieldRange::AtLeast(0))
        .Field("windupTime", &AIRunAtSpecial::windupTime, engine::FieldRange::AtLeast(0))
        .Field("runningSFX", &AIRunAtSpecial::runningSFX)
        .Field("windupSFX", &AIRunAtSpecial::windupSFX);
}

void AIRunAtSpecial::Use(AIComponent* ai, engine::Transform* target) {
    if (!ai || !target) return;
    // Aimed once, at the use: the windup is the player's warning to step aside.
    const engine::Vector2 direction = engine::Vector2(target->position()) - engine::Vector2(ai->transform()->position());
    Trigger(ai, "Windup");
    Play(windupSFX);
    ai->StartCoroutine(Run(ai, direction.normalized()));
}

engine::Routine AIRunAtSpecial::Run(AIComponent* ai, engine::Vector2 direction) const {
    co_await engine::WaitForSeconds(windupTime);
    Trigger(ai, "Special");
    // The direction has length 1, so distance does not affect speed: a target 3 across and 4 up
    // gives (0.6, 0.8), and a runSpeed of 10 gives (6, 8). Without a mover, the animation and
    // sound still play.
    if (MoveComponent2D* mover = ai->moveComponent.get()) mover->SetVector(direction * runSpeed);
    Play(runningSFX);
}

}  // namespace kelvane
