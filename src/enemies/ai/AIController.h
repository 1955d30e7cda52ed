#pragma once
// Steers every enemy each physics step: towards the player, straight away from one
// crowding neighbour, away from the player once it has died, or not at all while the
// enemy uses its special.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

namespace kelvane {

class AIComponent;

class AIController : public engine::Behaviour {
public:
    static inline engine::Ref<AIController> SharedInstance;
    /// Every enemy that has started and not been destroyed, active or not.
    static inline std::vector<AIComponent*> aiComponents;

    /// Every enemy flees from followTransform (set when the player has died).
    bool playerRepel = false;
    /// What enemies chase.
    engine::Ref<engine::Transform> followTransform;
    /// Radius of the neighbour query, world units.
    float flockDistance = 0.0f;
    /// Result buffer of the neighbour query.
    std::array<engine::Collider2D*, 2> _colliders{};
    /// Query mask of the Enemy layer.
    int32_t _layer = 0;

    static void Register(AIComponent* ai);
    static void UnRegister(AIComponent* ai);
    /// A copy of the registry.
    static std::vector<AIComponent*> enemies() { return aiComponents; }
    /// Position of the nearest registered enemy that is active itself and not
    /// "Passive"; (0, 0) when there is none.
    static engine::Vector3 GetClosestAIPos(engine::Vector3 center);

    /// One other enemy within flockDistance (whichever the query reports first), or null.
    engine::Transform* GetClosestAI(AIComponent* ai);
    /// Turns an enemy towards a direction, by rotation or by a horizontal flip.
    void AILookTowards(AIComponent* ai, engine::Vector2 direction);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    /// GetClosestAI for an enemy standing at a known position.
    engine::Transform* NeighbourOf(AIComponent* ai, engine::Vector2 at);
};

}  // namespace kelvane
