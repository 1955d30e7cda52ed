/*
 * Forwards each use to one random entry of specialPool with the same enemy and target; an empty
 * pool or a null entry makes that use do nothing.
 */
#include "enemies/AIPickRandomSpecial.h"

#include "engine/core/Random.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(AIPickRandomSpecial, AISpecial) { t.Field("specialPool", &AIPickRandomSpecial::specialPool); }

void AIPickRandomSpecial::Use(AIComponent* ai, engine::Transform* target) {
    if (specialPool.empty()) return;
    const int i = engine::Random::Range(0, static_cast<int>(specialPool.size()));
    if (AISpecial* special = specialPool[static_cast<size_t>(i)]) special->Use(ai, target);
}

}  // namespace kelvane
