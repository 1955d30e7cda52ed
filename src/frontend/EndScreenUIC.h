#pragma once
// The end-of-run screen: the died or survived banner, then the score lines one after
// another, then the cover and the buttons. Runs on real time, so it plays while paused.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "frontend/localization/LocalizedString.h"

namespace engine {
class Text;
}

namespace kelvane {
struct Score;

class EndScreenUIC : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> youDiedPanel;
    engine::Ref<engine::GameObject> youSurvivedPanel;
    engine::Ref<engine::GameObject> screenCoverPanel;
    std::vector<engine::Ref<engine::GameObject>> scorePanels;
    engine::Ref<engine::GameObject> quitButtonPanel;
    engine::Ref<engine::Text> timeSurvivedTMP;
    engine::Ref<engine::Text> timeSurvivedScoreTMP;
    engine::Ref<engine::Text> enemiesKilledTMP;
    engine::Ref<engine::Text> enemiesKilledScoreTMP;
    engine::Ref<engine::Text> levelsEarnedTMP;
    engine::Ref<engine::Text> levelsEarnedScoreTMP;
    engine::Ref<engine::Text> totalScoreTMP;
    LocalizedString timeSurvivedLabel;
    LocalizedString enemiesKilledLabel;
    LocalizedString levelsEarnedLabel;

    /// Shows the banner, then reveals the scores and the buttons.
    void Show(bool survived);
    /// Fills the three lines, their scores and the total.
    void SetScores(const Score& score);
    /// Hides every panel and stops the reveal.
    void Hide();
    /// The died or the survived panel is up.
    bool isShown() const;

    /// "label <color=#F5D6C1>(value)</color>".
    static std::string ScoreLine(const std::string& label, const std::string& value);

private:
    engine::Routine Reveal();
    uint64_t _reveal = 0;
};

}  // namespace kelvane
