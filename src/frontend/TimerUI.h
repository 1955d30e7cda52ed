#pragma once
// The run clock on the HUD: time left on a timed map, time survived on an endless one.
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace kelvane {
class GameTimer;

class TimerUI : public engine::Behaviour {
public:
    engine::Ref<engine::Text> TimerTMP;
    /// The run timer; the scene's one timer when not set.
    engine::Ref<GameTimer> gameTimer;

    void Update() override;
};

}  // namespace kelvane
