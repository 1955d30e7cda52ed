#pragma once
// A row of badges, one per character or gun, each showing the highest darkness level
// cleared with it (hidden when none).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
}

namespace kelvane {

class VictoryAchievedUI : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> uiObjs;
    engine::Color normalTextColor = engine::Color::white();
    engine::Color maxVictoryTextColor = engine::Color::white();
    int32_t maxVictoryPossible = 15;
    /// One text per badge, found among the badge's children.
    std::vector<engine::Ref<engine::Text>> achievedUIs;

    const std::vector<int32_t>& victories() const { return _victories; }
    /// Shows the badges for a per-slot list (-1 = none); a short list is extended with
    /// -1, a long one kept whole so it saves back unchanged.
    void SetProperties(const std::vector<int32_t>* victoryAchieved);

    void Start() override;

private:
    void GatherTexts();
    bool _gathered = false;
    std::vector<int32_t> _victories;
};

}  // namespace kelvane
