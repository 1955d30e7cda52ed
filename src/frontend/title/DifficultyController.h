#pragma once
// The darkness selector on the mode screen: while selected, left and right step the
// level between 0 and the highest unlocked one; the label, the level's description and
// the unlocked count follow, the loadout takes the level and the choice is remembered.
#include <cstdint>
#include <string>

#include "engine/core/Subscription.h"
#include "engine/input/InputAction.h"
#include "engine/ui/Selectable.h"
#include "frontend/localization/LocalizedString.h"

namespace engine {
class InputActionAsset;
class Text;
}  // namespace engine

namespace kelvane {
class DifficultyModList;
}

namespace kelvane::Title {

class DifficultyController : public engine::Selectable {
public:
    static constexpr const char* PreferenceKey = "LastSelectedDifficulty";

    engine::InputActionAsset* inputs = nullptr;
    engine::Ref<engine::Text> labelTMP;
    engine::Ref<engine::Text> descriptionTMP;
    engine::Ref<engine::Text> unlockTMP;
    DifficultyModList* modList = nullptr;
    /// The word before the number.
    LocalizedString darknessLabel;
    /// Highest selectable level.
    int32_t _maxDiffictuly = 0;
    /// The navigation action, taken from inputs.
    engine::InputAction* _moveAction = nullptr;
    /// The level shown and chosen.
    int32_t difficulty = 0;

    /// Opens on the remembered level (or maxDiff when none is remembered), within maxDiff.
    void Init(int maxDiff);
    /// Clamps to [0, max], shows it and hands it to the loadout.
    void SetDifficulty(int diff);
    void IncreaseDifficulty();
    void DecreaseDifficulty();
    /// Shows the current level again (after a change of language).
    void RefreshText();

    void Awake() override;
    void OnSelect(engine::BaseEventData& e) override;
    void OnDeselect(engine::BaseEventData& e) override;
    /// Left and right belong to the level; only up and down leave the selector.
    void OnMove(engine::AxisEventData& e) override;
    void OnDisable() override;

private:
    void OnMovePerformed(engine::InputAction::CallbackContext& ctx);
    int levelCount() const;
    engine::Subscription _moveListener;
};

}  // namespace kelvane::Title
