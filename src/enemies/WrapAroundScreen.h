#pragma once
// An object that leaves the camera's view comes back in from the opposite edge, a
// limited number of times per activation.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Camera;
}

namespace kelvane {

class WrapAroundScreen : public engine::Behaviour {
public:
    /// Wraps allowed per activation.
    int32_t numWraps = 1;
    /// The main camera, taken on the first frame when not set.
    engine::Ref<engine::Camera> mainCamera;
    /// Wraps done in this activation.
    int32_t _ctr = 0;

    void Start() override;
    void Update() override;
    void OnDisable() override;
};

}  // namespace kelvane
