#pragma once
// The player's level and the monsters killed so far, on the HUD.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace kelvane {
namespace Player {
class PlayerXP;
}
namespace UI {
class SetTMPToInt;
}

class RunStatsUI : public engine::Behaviour {
public:
    engine::Ref<engine::Text> levelTMP;
    engine::Ref<engine::Text> killsTMP;
    /// Writes the kills padded to its digits, so the counter keeps its width; without
    /// one the plain number goes to killsTMP.
    engine::Ref<UI::SetTMPToInt> killsCounter;
    /// The player's experience; the scene's when not set.
    engine::Ref<Player::PlayerXP> playerXP;

    void Start() override;
    void Update() override;

private:
    int32_t _shownLevel = -1;
    int32_t _shownKills = -1;
};

}  // namespace kelvane
