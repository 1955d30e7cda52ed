/*
 * Keeps an enemy's current caps, special timer and place in AIController's list in step with its
 * lifetime: registered from Start until destruction, even while inactive.
 */
#include "enemies/ai/AIComponent.h"

#include "enemies/ai/AIController.h"
#include "enemies/ai/AISpecial.h"
#include "enemies/movement/MoveComponent2D.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Animator.h"

namespace kelvane {

ENGINE_TYPE(AIComponent, engine::Behaviour) {
    t.Field("moveComponent", &AIComponent::moveComponent)
        .Field("baseMaxMoveSpeed", &AIComponent::baseMaxMoveSpeed, engine::FieldRange::AtLeast(0))
        .Field("baseAcceleration", &AIComponent::baseAcceleration)
        .Field("ignoreFlock", &AIComponent::ignoreFlock)
        .Field("rotateTowardsPlayer", &AIComponent::rotateTowardsPlayer)
        .Field("dontLookAtPlayer", &AIComponent::dontLookAtPlayer)
        .Field("animator", &AIComponent::animator)
        .Field("specialSO", &AIComponent::specialSO)
        .Field("specialRangeSqr", &AIComponent::specialRangeSqr)
        .Field("specialCooldown", &AIComponent::specialCooldown, engine::FieldRange::AtLeast(0))
        .Field("specialPoint", &AIComponent::specialPoint)
        .Field("dontFaceDuringSpecial", &AIComponent::dontFaceDuringSpecial)
        .Field("damageToPlayer", &AIComponent::damageToPlayer);
}

// Later scaling changes only the current caps, so the designed values stay available as a base.
void AIComponent::Awake() {
    maxMoveSpeed = baseMaxMoveSpeed;
    acceleration = baseAcceleration;
}

// A reused enemy must not inherit special time left over from its previous activation.
void AIComponent::OnEnable() { specialTimer = 0; }

// AIController::Awake empties the list, so an entry made before that ran would be lost.
void AIComponent::Start() { AIController::Register(this); }

// The list holds raw pointers, so the entry has to go before the component does.
void AIComponent::OnDestroy() { AIController::UnRegister(this); }

}  // namespace kelvane
