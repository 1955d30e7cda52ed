#pragma once
// What a player's hands do to a run's menus, for scene tests: keys and pad buttons
// tapped and sticks pushed through the input devices, frames stepped on the 60 Hz
// clock, and what the run controller and the event system show in return.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/run/CombatState.h"
#include "core/run/GameController.h"
#include "core/PauseController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"

namespace kelvane::testing {

class MenuHands {
public:
    static constexpr float kDt = 1.0f / 60;

    template <class S>
    bool InState() const {
        return controller && dynamic_cast<S*>(controller->CurrentState()) != nullptr;
    }
    void Frames(int n) { engine::Runtime::Get().StepFrames(n, kDt); }
    /// Steps frames until done, for at most seconds; done's last answer.
    bool WaitFor(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    /// A press and release of a key or button, as a player's finger would make it.
    void Tap(const std::string& path) {
        engine::InputSystem::Get().script().Tap(path);
        Frames(3);
    }
    /// A stick or d-pad pushed one way and let go.
    void Push(const std::string& stick, engine::Vector2 dir) {
        engine::InputSystem::Get().script().Set(stick, dir);
        Frames(2);
        engine::InputSystem::Get().script().Set(stick, engine::Vector2{0, 0});
        Frames(2);
    }
    /// What the event system has focused.
    engine::GameObject* Focused() const {
        auto* es = engine::EventSystem::current();
        return es ? es->currentSelectedGameObject() : nullptr;
    }
    /// Back in the fight with nobody holding the pause.
    void ExpectFightResumed() {
        EXPECT_TRUE(WaitFor([&] { return InState<CombatState>(); }, 3)) << "the fight never resumed";
        EXPECT_EQ(PauseController::_isPaused.GetFlipAmount(), 0);
        EXPECT_EQ(engine::Time::timeScale, 1);
    }

    GameController* controller = nullptr;
};

}  // namespace kelvane::testing
