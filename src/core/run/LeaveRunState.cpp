/*
 * Leaves the run in one coroutine: hide the end screen, wait, bank the points, release the pause,
 * load the scene named by the derived class. Points are saved before the load is requested.
 */
#include "core/run/LeaveRunState.h"

#include "core/PauseController.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflect.h"
#include "frontend/EndScreenUIC.h"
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

// Without a calculator zero points are banked, but the played-game mark is still passed on.
void LeaveRunState::SavePoints() const {
    if (ScoreCalculator* calc = ScoreCalculator::SharedInstance.get())
        calc->AwardRun(marksPlayedGame());
    else
        ScoreCalculator::BankPoints(0, marksPlayedGame());
}

}  // namespace kelvane
