#pragma once
// A damage number: jumps to a random spot near where it appeared, swells for a moment,
// drifts up more and more slowly, then goes back to its pool.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class WorldText;
}

namespace kelvane {

class WorldTextPopup : public engine::Behaviour {
public:
    engine::Ref<engine::WorldText> tmp;
    /// Seconds of game time on screen.
    float lifetime = 0.0f;
    /// Destroy at the end instead of returning to the pool.
    bool destroyOnStop = false;
    float timer = 0.0f;
    /// Where the text drifts to.
    engine::Vector3 newPos;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace kelvane
