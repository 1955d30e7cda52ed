#pragma once
// Turns a held gun (or anything) towards the aiming cursor, mirrored on the left half
// so it is never drawn upside down.
#include "engine/core/Component.h"

namespace kelvane::Player {

class ShootingCursor;

class PointAtMouse : public engine::Behaviour {
public:
    /// Taken on its first frame.
    engine::Ref<ShootingCursor> SC;

    void Start() override;
    void Update() override;
};

}  // namespace kelvane::Player
