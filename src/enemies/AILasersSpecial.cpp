/*
 * Warns first and fires later: Use switches on the windup child and starts Fire on the enemy,
 * which waits windupTime and then switches on the laser child. The target is ignored, so aiming
 * plays no part here. A missing child only loses its visual; triggers and sounds still go out.
 */
#include "enemies/AILasersSpecial.h"

#include "enemies/ai/AIComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "frontend/audio/SoundEffectSO.h"

namespace kelvane {

ENGINE_TYPE(AILasersSpecial, AISpecial) {
    t.Field("windupTime", &AILasersSpecial::windupTime, engine::FieldRange::AtLeast(0))
        .Field("windupTag", &AILasersSpecial::windupTag)
        .Field("laserTag", &AILasersSpecial::laserTag)
        .Field("laserSFX", &AILasersSpecial::laserSFX)
        .Field("windupSFX", &AILasersSpecial::windupSFX);
}

namespace {
// The last direct child with that tag.
engine::GameObject* LastChildTagged(engine::Transform* parent, const std::string& tag) {
    // The loop does not stop at a match, so later children win: if the second and fourth both
    // carry the tag, the fourth is returned. Without a match the result is null.
    engine::GameObject* found = nullptr;
    for (int i = 0; i < parent->childCount(); ++i)
        if (engine::GameObject* g = parent->GetChild(i)->gameObject(); g->CompareTag(tag)) found = g;
    return found;
}
}  // namespace

void AILasersSpecial::Use(AIComponent* ai, engine::Transform*) {
    if (!ai) return;
    if (engine::GameObject* windup = LastChildTagged(ai->transform(), windupTag)) windup->SetActive(true);
    Trigger(ai, "Windup");
    Play(windupSFX);
    ai->StartCoroutine(Fire(ai, LastChildTagged(ai->transform(), laserTag)));
}

engine::Routine AILasersSpecial::Fire(AIComponent* ai, engine::Ref<engine::GameObject> laser) const {
    co_await engine::WaitForSeconds(windupTime);
    // The laser was found before the windup and may have been destroyed since, so the reference is
    // checked again.
    if (engine::GameObject* l = laser.get()) l->SetActive(true);
    Trigger(ai, "Special");
    Play(laserSFX);
}

}  // namespace kelvane
