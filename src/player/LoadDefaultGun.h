#pragma once
// Loads the gun's default gun on the first frame, for scenes that have no run set-up to
// choose one (the test arena).
#include "engine/core/Component.h"

namespace kelvane::Player {

class Gun;

class LoadDefaultGun : public engine::Behaviour {
public:
    engine::Ref<Gun> gun;

    void Start() override;
};

}  // namespace kelvane::Player
