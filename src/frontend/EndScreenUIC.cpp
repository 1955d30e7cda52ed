/*
 * Plays the end of a run as a timed sequence and fills in its numbers. Show turns on one banner
 * and starts the Reveal coroutine, which brings up the score panels, the cover and the buttons;
 * Hide cancels the sequence and turns everything off. The _reveal id ties them together: nonzero
 * means a reveal is pending, and it must be stopped before another starts or the panels are
 * hidden. SetScores only writes texts, so it does not depend on how far the reveal has come.
 */
#include "frontend/EndScreenUIC.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Text.h"
#include "frontend/localization/LocalizationSystem.h"
#include "meta/Score.h"
#include "ui/PanelAccess.h"

namespace kelvane {

ENGINE_TYPE(EndScreenUIC, engine::Behaviour) {
    t.Field("youDiedPanel", &EndScreenUIC::youDiedPanel)
        .Field("youSurvivedPanel", &EndScreenUIC::youSurvivedPanel)
        .Field("screenCoverPanel", &EndScreenUIC::screenCoverPanel)
        .Field("scorePanels", &EndScreenUIC::scorePanels)
        .Field("quitButtonPanel", &EndScreenUIC::quitButtonPanel)
        .Field("timeSurvivedTMP", &EndScreenUIC::timeSurvivedTMP)
        .Field("timeSurvivedScoreTMP", &EndScreenUIC::timeSurvivedScoreTMP)
        .Field("enemiesKilledTMP", &EndScreenUIC::enemiesKilledTMP)
        .Field("enemiesKilledScoreTMP", &EndScreenUIC::enemiesKilledScoreTMP)
        .Field("levelsEarnedTMP", &EndScreenUIC::levelsEarnedTMP)
        .Field("levelsEarnedScoreTMP", &EndScreenUIC::levelsEarnedScoreTMP)
        .Field("totalScoreTMP", &EndScreenUIC::totalScoreTMP)
        .Field("timeSurvivedLabel", &EndScreenUIC::timeSurvivedLabel)
        .Field("enemiesKilledLabel", &EndScreenUIC::enemiesKilledLabel)
        .Field("levelsEarnedLabel", &EndScreenUIC::levelsEarnedLabel);
}

namespace {
void SetShown(const engine::Ref<engine::GameObject>& panel, bool shown) {
    // An unset panel is skipped, so a layout may leave some out.
    if (engine::GameObject* p = panel.get()) p->SetActive(shown);
}
// The buttons are a panel of their own, so they get a focus and a way back like every menu.
void SetButtonsShown(const engine::Ref<engine::GameObject>& panel, bool shown) {
    engine::GameObject* p = panel.get();
    if (!p) return;
    // The panel is active around both UI calls: switched on before ShowPanel, and switched off
    // only after HidePanel.
    if (shown) p->SetActive(true);
    shown ? UI::ShowPanel(p) : UI::HidePanel(p);
    if (!shown) p->SetActive(false);
}
void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) t->text = std::move(value);
}
}  // namespace

std::string EndScreenUIC::ScoreLine(const std::string& label, const std::string& value) {
    // Only the bracketed value is tinted; the label keeps the text's own colour. The text has to
    // understand colour tags.
    return label + " <color=#F5D6C1>(" + value + ")</color>";
}

void EndScreenUIC::Show(bool survived) {
    // Turns on one banner and leaves the other as it is; Hide is what clears both.
    SetShown(survived ? youSurvivedPanel : youDiedPanel, true);
    // Calling Show again restarts the sequence, so two reveals never run side by side.
    if (_reveal) StopCoroutine(_reveal);
    _reveal = StartCoroutine(Reveal());
}

engine::Routine EndScreenUIC::Reveal() {
    // With three score panels they appear at about 1.5, 1.6 and 1.7 seconds, and the cover and
    // buttons at 2.7. With none, the cover and buttons come at 2.5.
    co_await engine::WaitForSecondsRealtime(1.5f);
    for (size_t i = 0; i < scorePanels.size(); ++i) {
        // The first panel needs no gap, since the opening wait has just passed.
        if (i > 0) co_await engine::WaitForSecondsRealtime(0.1f);
        SetShown(scorePanels[i], true);
    }
    co_await engine::WaitForSecondsRealtime(1.0f);
    SetShown(screenCoverPanel, true);
    SetButtonsShown(quitButtonPanel, true);
    // The sequence is over, so a later Show or Hide has nothing to stop.
    _reveal = 0;
}

void EndScreenUIC::SetScores(const Score& score) {
    // Labels are looked up at this call, so a language change afterwards shows only when the
    // scores are set again.
    SetText(timeSurvivedTMP, ScoreLine(LocalizationSystem::GetLocalizedValue(timeSurvivedLabel.key), score.timeSurvivedString));
    SetText(enemiesKilledTMP,
            ScoreLine(LocalizationSystem::GetLocalizedValue(enemiesKilledLabel.key), std::to_string(score.enemiesKilled)));
    SetText(levelsEarnedTMP,
            ScoreLine(LocalizationSystem::GetLocalizedValue(levelsEarnedLabel.key), std::to_string(score.levelsEarned)));
    SetText(timeSurvivedScoreTMP, std::to_string(score.timeSurvivedScore));
    SetText(enemiesKilledScoreTMP, std::to_string(score.enemiesKilledScore));
    SetText(levelsEarnedScoreTMP, std::to_string(score.levelsEarnedScore));
    SetText(totalScoreTMP, std::to_string(score.totalScore()));
}

bool EndScreenUIC::isShown() const {
    // Checks the whole hierarchy, so a banner that is switched on under a hidden parent does not
    // count as shown.
    return (youDiedPanel && youDiedPanel->activeInHierarchy()) || (youSurvivedPanel && youSurvivedPanel->activeInHierarchy());
}

void EndScreenUIC::Hide() {
    // Stopped before the panels are hidden; a reveal still waiting would otherwise turn them on
    // again later.
    if (_reveal) StopCoroutine(_reveal);
    _reveal = 0;
    SetShown(youDiedPanel, false);
    SetShown(youSurvivedPanel, false);
    SetShown(screenCoverPanel, false);
    for (auto& p : scorePanels) SetShown(p, false);
    SetButtonsShown(quitButtonPanel, false);
}

}  // namespace kelvane
