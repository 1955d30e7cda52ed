/*
 * Enemies enter a static list through Register, and FixedUpdate walks it each physics step,
 * choosing one behaviour per enemy: held while frozen, fleeing, in its special, avoiding a
 * neighbour or chasing. The moving modes produce a desired direction, which is turned into a
 * velocity change on the enemy's MoveComponent2D. Nothing here moves a body directly. The special
 * mode leaves the velocity alone and only runs the timer. Without a follow target the whole step
 * is skipped.
 */
#include "enemies/ai/AIController.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "combat/pools/TagLayerUtil.h"
#include "enemies/ai/AIComponent.h"
#include "enemies/ai/AISpecial.h"
#include "enemies/movement/MoveComponent2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(AIController, engine::Behaviour) {
    t.Field("playerRepel", &AIController::playerRepel)
        .Field("followTransform", &AIController::followTransform)
        .Field("flockDistance", &AIController::flockDistance);
}

void AIController::Register(AIComponent* ai) { aiComponents.push_back(ai); }

void AIController::UnRegister(AIComponent* ai) {
    auto it = std::find(aiComponents.begin(), aiComponents.end(), ai);
    if (it != aiComponents.end()) aiComponents.erase(it);
}

engine::Vector3 AIController::GetClosestAIPos(engine::Vector3 center) {
    engine::Vector3 best;
    float bestSqr = INFINITY;
    for (AIComponent* ai : aiComponents) {
        engine::GameObject* go = ai->gameObject();
        // The tag is searched for the word, so a longer tag that merely contains "Passive" is
        // excluded too.
        if (!go->activeSelf() || go->tag.find("Passive") != std::string::npos) continue;
        const engine::Vector3 p = ai->transform()->position();
        const float d = (p - center).sqrMagnitude();
        if (d < bestSqr) {
            bestSqr = d;
            best = p;
        }
    }
    return best;
}

engine::Transform* AIController::GetClosestAI(AIComponent* ai) { return NeighbourOf(ai, ai->transform()->position()); }

engine::Transform* AIController::NeighbourOf(AIComponent* ai, engine::Vector2 at) {
    if (ai->maxMoveSpeed <= 0 || ai->gameObject()->layer != TagLayerUtil::Enemy) return nullptr;
    const int found = engine::Physics2D::OverlapCircleNonAlloc(at, flockDistance, std::span(_colliders), _layer);
    // The querying enemy's own collider normally takes one of the two buffer slots, so a single
    // hit means it stands alone.
    if (found <= 1) return nullptr;
    for (int i = 0; i < found; ++i) {
        engine::Collider2D* c = _colliders[static_cast<size_t>(i)];
        engine::Rigidbody2D* body = c->attachedRigidbody();
        // An enemy's collider may sit on a child object, so the body's owner is compared as well.
        if (c->gameObject() == ai->gameObject() || (body && body->gameObject() == ai->gameObject())) continue;
        return c->transform();
    }
    return nullptr;
}

void AIController::AILookTowards(AIComponent* ai, engine::Vector2 direction) {
    engine::Transform* t = ai->transform();
    // Writing an unchanged scale would still mark the transform as moved, and the
    // physics step would then teleport the body; thousands of enemies do this each step.
    auto face = [t](engine::Vector3 scale) {
        if (t->localScale() != scale) t->SetLocalScale(scale);
    };
    // Rotation treats +x as the front, so the direction (0, 1) gives 90 degrees. The flip looks
    // only at the sign of x, and an x of exactly 0 keeps the current facing.
    if (ai->rotateTowardsPlayer)
        t->SetRotation(std::atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg);
    else if (direction.x < 0)
        face({-1, 1, 0});
    else if (direction.x > 0)
        face({1, 1, 0});
}

void AIController::Awake() {
    SharedInstance = this;
    // The list is static and would otherwise still hold pointers from an earlier controller's
    // enemies.
    aiComponents.clear();
}

void AIController::Start() { _layer = static_cast<int32_t>(TagLayerUtil::Mask(TagLayerUtil::Enemy)); }

void AIController::FixedUpdate() {
    engine::Transform* follow = followTransform.get();
    if (!follow) return;
    const float step = engine::Time::fixedDeltaTime;
    const engine::Vector2 target = follow->position();
    // The count is read again each time round: a special may spawn (and register) enemies.
    for (size_t i = 0; i < aiComponents.size(); ++i) {
        AIComponent* ai = aiComponents[i];
        MoveComponent2D* mover = ai->moveComponent.get();
        // Tested before the active check and the special branch, so a frozen enemy's special timer
        // stands still.
        if (ai->frozen) {
            if (mover) mover->SetVector({});
            continue;
        }
        if (!ai->gameObject()->activeInHierarchy() || !mover) continue;
        const engine::Vector2 self = ai->transform()->position();
        const engine::Vector2 d = target - self;
        engine::Vector2 desired;
        // Takes precedence over specials and flocking, so no special starts or counts down while
        // this is set.
        if (playerRepel) {
            desired = -d;
        } else if (d.sqrMagnitude() < ai->specialRangeSqr || ai->specialTimer > 0) {
            // Entered when the player is in range or special time remains, so leaving the range
            // does not cut a special short. A range of -1 can never match, because a squared
            // distance is at least 0.
            if (!ai->dontFaceDuringSpecial) AILookTowards(ai, d);
            if (ai->specialTimer <= 0) {
                // Adding rather than assigning carries over the small overshoot below zero: -0.01
                // with a cooldown of 2 becomes 1.99, which keeps the average interval exact.
                ai->specialTimer += ai->specialCooldown;
                if (ai->specialSO) ai->specialSO->Use(ai, follow);
                if (!ai->dontLookAtPlayer) AILookTowards(ai, d);
            }
            ai->specialTimer -= step;
            continue;
        } else {
            if (!ai->dontLookAtPlayer) AILookTowards(ai, d);
            // The steering step already knows where the enemy is; an enemy that ignores
            // the flock would throw the answer away.
            engine::Transform* neighbour = ai->ignoreFlock ? nullptr : NeighbourOf(ai, self);
            // A neighbour replaces the chase for this step instead of blending with it: from (1,
            // 0) with a neighbour at (2, 0), the desired direction is (-1, 0) wherever the player
            // is.
            if (neighbour)
                desired = self - engine::Vector2(neighbour->position());
            else
                desired = d;
        }
        const engine::Vector2 u = desired.normalized();
        // The cap applies to the speed along the desired direction, not the total speed, so an
        // enemy moving fast sideways can still turn. It is tested before the push, so one step may
        // overshoot: with cap 3, acceleration 10 and step 0.02, 2.9 becomes 3.1 and then no more
        // is added.
        if (engine::Vector2::Dot(mover->vector(), u) < ai->maxMoveSpeed)
            mover->SetVector(mover->vector() + u * ai->acceleration * step);
    }
}

ENGINE_RESET(AIController, SharedInstance);
ENGINE_RESET(AIController, aiComponents);

}  // namespace kelvane
