#pragma once
// Loads the gun's default gun on creation, for scenes that have no run set-up to choose
// one (the test arena). Before any first frame, so the magazine fills to the gun's size;
// it must come after the scene's object pool.
#include "engine/core/Component.h"

namespace kelvane::Player {

class Gun;

class LoadDefaultGun : public engine::Behaviour {
public:
    engine::Ref<Gun> gun;

    void Awake() override;
};

}  // namespace kelvane::Player
