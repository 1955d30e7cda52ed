/*
 * Uses a list of specials in order on one enemy, with a fixed delay after each. The delay runs
 * from the moment Use returns, so a special that continues in its own coroutine can overlap the
 * next.
 */
#include "enemies/AISequenceSpecial.h"

#include "enemies/ai/AIComponent.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(AISequenceSpecial, AISpecial) {
    t.Field("specialSequence", &AISequenceSpecial::specialSequence)
        .Field("delayBetweenSpecials", &AISequenceSpecial::delayBetweenSpecials);
}

void AISequenceSpecial::Use(AIComponent* ai, engine::Transform* target) {
    if (!ai || !target) return;
    ai->StartCoroutine(Sequence(ai, target));
}

engine::Routine AISequenceSpecial::Sequence(AIComponent* ai, engine::Ref<engine::Transform> target) const {
    for (AISpecial* special : specialSequence) {
        // The target may be gone by the time a later special is due.
        engine::Transform* t = target.get();
        if (!t) co_return;
        // An empty entry is skipped but still costs its delay.
        if (special) special->Use(ai, t);
        co_await engine::WaitForSeconds(delayBetweenSpecials);
    }
}

}  // namespace kelvane
