/*
 * Polls the player's level and the kill count each frame and rewrites a text only when its number
 * differs from the one last shown. The last shown values start at -1, so the first pass writes
 * both even when they are zero.
 */
#include "frontend/RunStatsUI.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Text.h"
#include "meta/ScoreCalculator.h"
#include "player/PlayerXP.h"
#include "ui/SmallWidgets.h"

namespace kelvane {

ENGINE_TYPE(RunStatsUI, engine::Behaviour) {
    t.Field("levelTMP", &RunStatsUI::levelTMP).Field("killsTMP", &RunStatsUI::killsTMP).Field("playerXP", &RunStatsUI::playerXP);
    t.Field("killsCounter", &RunStatsUI::killsCounter);
}

void RunStatsUI::Start() {
    if (!playerXP) playerXP = engine::FindObjectOfType<Player::PlayerXP>();
    // Fills the texts at once, so the placeholder text is not left standing until the next update.
    Update();
}

// Texts change only when the numbers do, so the HUD builds no string most frames.
void RunStatsUI::Update() {
    const int32_t level = playerXP ? playerXP->level : 0;
    if (level != _shownLevel) {
        _shownLevel = level;
        if (engine::Text* t = levelTMP.get()) t->text = "Lv " + std::to_string(level);
    }
    const ScoreCalculator* score = ScoreCalculator::SharedInstance.get();
    // Without a score calculator the count reads as zero.
    const int32_t kills = score ? score->_enemiesKilled : 0;
    if (kills != _shownKills) {
        _shownKills = kills;
        if (UI::SetTMPToInt* c = killsCounter.get()) c->SetToInt(kills);
        else if (engine::Text* t = killsTMP.get()) t->text = std::to_string(kills);
    }
}

}  // namespace kelvane
