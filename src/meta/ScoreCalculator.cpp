/*
 * Counts enemy deaths, combines them with time and levels into a score, and banks that score as
 * points. Deaths are observed from Start to OnDestroy. AwardRun takes the total from GetScore and
 * hands it to BankPoints, which updates the balance first and the save record second.
 */
#include "meta/ScoreCalculator.h"

#include <cmath>

#include "combat/Health.h"
#include "core/GameTimer.h"
#include "core/NotificationExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/platform/Application.h"
#include "engine/reflect/Reflect.h"
#include "meta/PointsTracker.h"
#include "meta/SaveSystem.h"
#include "player/PlayerXP.h"

namespace kelvane {

ENGINE_TYPE(ScoreCalculator, engine::Behaviour) {
    t.Field("gameTimer", &ScoreCalculator::gameTimer).Field("playerXP", &ScoreCalculator::playerXP);
}

void ScoreCalculator::Awake() { SharedInstance = this; }

void ScoreCalculator::Start() {
    _deaths = Observe(this, &ScoreCalculator::OnDeath, Health::DeathEvent);
}

void ScoreCalculator::OnDestroy() {
    _deaths.Reset();
    // If another instance's Awake has since taken over the shared reference, that newer one is
    // kept.
    if (SharedInstance.get() == this) SharedInstance.Reset();
}

void ScoreCalculator::OnDeath(engine::Object* sender, NotificationArg) {
    auto* c = dynamic_cast<engine::Component*>(sender);
    if (c && c->gameObject()->tag == "Enemy") ++_enemiesKilled;
}

void ScoreCalculator::LateUpdate() {
    if (!_awarded && engine::Application::quitRequested()) AwardRun(false);
}

bool ScoreCalculator::AwardRun(bool returnToTitle) {
    if (_awarded) return false;
    // Set before banking, so a quit noticed later in LateUpdate cannot pay for the same run again.
    _awarded = true;
    BankPoints(GetScore().totalScore(), returnToTitle);
    return true;
}

void ScoreCalculator::BankPoints(int32_t total, bool returnToTitle) {
    PointsTracker::SetPts(PointsTracker::pts() + total);
    // A battle started without the title screen has no record: nothing is written.
    if (!SaveSystem::data) return;
    // Read back after the addition, so the record holds the same balance as the tracker.
    SaveSystem::data->points = PointsTracker::pts();
    if (returnToTitle) SaveSystem::data->playedGame = true;
    SaveSystem::Save();
}

Score ScoreCalculator::GetScore() const {
    Score s;
    const GameTimer* t = gameTimer ? gameTimer.get() : GameTimer::SharedInstance.get();
    if (t) {
        s.timeSurvivedString = t->TimeToString();
        // A started second counts in full: 61.2 scores 62.
        s.timeSurvivedScore = static_cast<int32_t>(std::ceil(t->timer));
    }
    s.enemiesKilled = _enemiesKilled;
    s.enemiesKilledScore = _enemiesKilled;
    // The first level is not earned: at level 8 this gives 7, worth 700 points.
    if (const Player::PlayerXP* xp = playerXP.get()) s.levelsEarned = xp->level - 1;
    s.levelsEarnedScore = s.levelsEarned * 100;
    return s;
}

ENGINE_RESET(ScoreCalculator, SharedInstance);

}  // namespace kelvane
