/*
 * Gives concrete specials shared helpers for animation, sound and shot origin, each of which copes
 * with an optional part being unset.
 */
#include "enemies/ai/AISpecial.h"

#include "enemies/ai/AIComponent.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Animator.h"
#include "frontend/audio/SoundEffectSO.h"

namespace kelvane {

ENGINE_TYPE(AISpecial, engine::Asset) {}

void AISpecial::Trigger(AIComponent* ai, const std::string& name) {
    if (engine::Animator* animator = ai->animator.get()) animator->SetTrigger(name);
}

void AISpecial::Play(SoundEffectSO* sfx) {
    if (sfx) sfx->Play();
}

// The position is read at the call, so a routine that waits should ask again before each shot.
engine::Vector3 AISpecial::Muzzle(AIComponent* ai) {
    if (engine::Transform* point = ai->specialPoint.get()) return point->position();
    return ai->transform()->position();
}

}  // namespace kelvane
