#pragma once
// Mirrors a sprite to face the way its mover travels.
#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace kelvane {
class MoveComponent2D;
}

namespace kelvane::Player {

class FaceTowardsMove : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<MoveComponent2D> movement;

    void Update() override;
};

}  // namespace kelvane::Player
