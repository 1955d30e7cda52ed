#pragma once
// A damage number: jumps to a random spot near where it appeared, swells for a moment,
// drifts up more and more slowly, then goes back to its pool.
#include <cstdint>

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

    /// Starts the swell and the time on screen again where the number stands (a hit
    /// added into it).
    void Renew();
    /// Times this popup was shown, so a holder can tell its showing from a later one.
    uint32_t showings() const { return _showings; }
    /// Popups on screen now.
    static int32_t LiveCount() { return _live; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    uint32_t _showings = 0;
    static inline int32_t _live = 0;
};

}  // namespace kelvane
