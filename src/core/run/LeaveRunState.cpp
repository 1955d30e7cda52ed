#include "core/run/LeaveRunState.h"

#include "core/PauseController.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflect.h"
#include "frontend/EndScreenUIC.h"
#include "meta/PointsTracker.h"
#include "meta/SaveSystem.h"
#include "meta/ScoreCalculator.h"

namespace kelvane {

ENGINE_TYPE(LeaveRunState, GameState) {}

void LeaveRunState::Enter() { StartCoroutine(Leave()); }

engine::Routine LeaveRunState::Leave() {
    if (EndScreenUIC* screen = endScreenUIC().get()) screen->Hide();
    co_await engine::WaitForSecondsRealtime(1.5f);
    SavePoints();
    if (PauseController* pc = PauseController::SharedInstance.get()) pc->UnPause();
    engine::SceneManager::LoadScene(NextScene());
}

void LeaveRunState::SavePoints() const {
    const ScoreCalculator* calc = ScoreCalculator::SharedInstance.get();
    const int32_t total = calc ? calc->GetScore().totalScore() : 0;
    PointsTracker::SetPts(PointsTracker::pts() + total);
    // A battle started without the title screen has no record: nothing is written.
    if (!SaveSystem::data) return;
    SaveSystem::data->points = PointsTracker::pts();
    if (marksPlayedGame()) SaveSystem::data->playedGame = true;
    SaveSystem::Save();
}

}  // namespace kelvane
