#pragma once
// Steers a seeking object (a summon's missile) towards a random enemy near the player,
// or back to the player when there is none, and picks again on arrival.
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace kelvane {

class MoveComponent2D;

class SeekEnemy : public engine::Behaviour {
public:
    engine::Ref<MoveComponent2D> moveComponent;
    /// World units per second squared.
    float acceleration = 0.0f;
    /// Half-widths of the search box around the player.
    float seekDistanceX = 0.0f;
    float seekDistanceY = 0.0f;
    /// Taken on the first frame.
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> _target;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void PickTarget();
};

}  // namespace kelvane
