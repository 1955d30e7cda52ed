#pragma once
// An enemy's steering data: speed and acceleration caps, flocking and facing options,
// its special and the special's timer. AIController steers every enemy from these.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace kelvane {

class AISpecial;
class MoveComponent2D;

class AIComponent : public engine::Behaviour {
public:
    engine::Ref<MoveComponent2D> moveComponent;
    /// Speed cap and acceleration as designed; copied to the current values on creation.
    float baseMaxMoveSpeed = 0.0f;
    float baseAcceleration = 0.0f;
    /// Never steer away from neighbours.
    bool ignoreFlock = false;
    /// Face the player by rotation instead of by a horizontal flip.
    bool rotateTowardsPlayer = false;
    /// Do not turn towards the player while chasing or after a special.
    bool dontLookAtPlayer = false;
    engine::Ref<engine::Animator> animator;
    AISpecial* specialSO = nullptr;
    /// Squared distance to the player under which the special is used; -1 disables it.
    float specialRangeSqr = -1.0f;
    /// Seconds added to specialTimer at each use (also the time spent in special mode).
    float specialCooldown = 0.0f;
    /// Remaining special time; reset whenever the enemy is enabled.
    float specialTimer = 0.0f;
    /// Where specials spawn things.
    engine::Ref<engine::Transform> specialPoint;
    bool dontFaceDuringSpecial = false;
    /// Set by freezing: the velocity is held at zero.
    bool frozen = false;
    /// Contact damage to the player.
    int32_t damageToPlayer = 1;
    /// Current caps (spawners scale them).
    float maxMoveSpeed = 0.0f;
    float acceleration = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace kelvane
