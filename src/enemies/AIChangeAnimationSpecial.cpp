/*
 * Fires the "Special" trigger on the enemy; the target is ignored and a null enemy does nothing.
 */
#include "enemies/AIChangeAnimationSpecial.h"

#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(AIChangeAnimationSpecial, AISpecial) {}

void AIChangeAnimationSpecial::Use(AIComponent* ai, engine::Transform*) {
    if (ai) Trigger(ai, "Special");
}

}  // namespace kelvane
