#pragma once
// Sits on the object that carries the camera, under an object that follows the player,
// and leans the view towards the aiming cursor. With automatic or pad aiming the view
// stays centred (always, in this build).
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace kelvane {
namespace Player {
class ShootingCursor;
}

class CameraRig : public engine::Behaviour {
public:
    /// Largest lean, in world units.
    float maxLookDistance = 3.0f;
    /// The rig's parent, taken on creation.
    engine::Ref<engine::Transform> parent;
    /// Taken on its first frame.
    engine::Ref<Player::ShootingCursor> SC;

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace kelvane
