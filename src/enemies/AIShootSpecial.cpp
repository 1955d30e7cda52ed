/*
 * Fires numRepeated pooled shots in one direction, fixed when the special is used. Use measures
 * from the muzzle to the target, and Volley turns that into a velocity, then takes, places and
 * launches one shot per delay.
 */
#include "enemies/AIShootSpecial.h"

#include "combat/pools/ObjectPooler.h"
#include "enemies/ai/AIComponent.h"
#include "enemies/movement/MoveComponent2D.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "frontend/audio/SoundEffectSO.h"

namespace kelvane {

ENGINE_TYPE(AIShootSpecial, AISpecial) {
    t.Field("projectileOPTag", &AIShootSpecial::projectileOPTag)
        .Field("projectileSpeed", &AIShootSpecial::projectileSpeed, engine::FieldRange::AtLeast(0))
        .Field("numRepeated", &AIShootSpecial::numRepeated)
        .Field("delayBetweenShots", &AIShootSpecial::delayBetweenShots)
        .Field("soundFX", &AIShootSpecial::soundFX);
}

void AIShootSpecial::Use(AIComponent* ai, engine::Transform* target) {
    if (!ai || !target) return;
    ai->StartCoroutine(Volley(ai, target->position() - Muzzle(ai)));
}

engine::Routine AIShootSpecial::Volley(AIComponent* ai, engine::Vector3 direction) const {
    // Normalized so that distance does not matter: a target 5 units straight up and a speed of 8
    // give (0, 8, 0).
    const engine::Vector3 velocity = direction.normalized() * projectileSpeed;
    for (int32_t i = 0; i < numRepeated; ++i) {
        ObjectPooler* pool = ObjectPooler::SharedInstance.get();
        // If the pool is missing or hands out nothing, this shot is lost, but its sound and delay
        // still happen.
        if (engine::GameObject* shot = pool ? pool->GetPooledObject(projectileOPTag) : nullptr) {
            shot->SetActive(true);
            // The muzzle is read for every shot, so a moving enemy shifts the start of later shots
            // while their direction stays the same.
            shot->transform()->SetPosition(Muzzle(ai));
            if (MoveComponent2D* mover = shot->GetComponent<MoveComponent2D>()) mover->SetVector({velocity.x, velocity.y});
        }
        Play(soundFX);
        co_await engine::WaitForSeconds(delayBetweenShots);
    }
}

}  // namespace kelvane
