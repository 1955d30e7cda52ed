#pragma once
// Keeps a piece of an overlay canvas over a point of the world: a bar under the player
// stays under the player wherever the camera looks.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace kelvane {

class FollowWorldTarget : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    /// World units from the target's position.
    engine::Vector3 worldOffset{0, 0, 0};

    void OnEnable() override { Place(); }
    void LateUpdate() override { Place(); }

private:
    void Place();
};

}  // namespace kelvane
