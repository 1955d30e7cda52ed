// The nested pause counter, timed pauses and the cooldown of short freezes.
#include "core/PauseController.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Minipause.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace kelvane {
namespace {
using engine::Runtime;
using engine::Time;

constexpr float kDt = 0.1f;

// The counter lives for the whole process; every test leaves it at 0.
void ZeroPauseCounter() {
    while (PauseController::_isPaused.GetFlipAmount() > 0) PauseController::_isPaused.UnFlip();
    while (PauseController::_isPaused.GetFlipAmount() < 0) PauseController::_isPaused.Flip();
}

class PauseControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Get().Reset();
        pc = engine::GameObject::Create("Pause")->AddComponent<PauseController>();
    }
    void TearDown() override { Runtime::Get().Reset(); }
    PauseController* pc = nullptr;
};

TEST_F(PauseControllerTest, EveryPauseMustBeMatchedBeforeTheGameRunsAgain) {
    // '+' Pause, '-' UnPause; the time scale after each step.
    struct Case {
        std::string steps;
        std::string scales;  // '0' frozen, '1' running
        std::string paused;  // 'p' while someone holds the pause
    };
    const Case cases[] = {
        {"+-", "01", "p."},
        {"++--", "0001", "ppp."},
        {"+-+-", "0101", "p.p."},
        // Extra releases drive the count below 0: a Pause still freezes the time scale,
        // but nobody counts as holding the pause until they are paid back.
        {"--++", "1100", "...."},
        {"--+++-", "110001", "....p."},
    };
    for (const Case& c : cases) {
        ZeroPauseCounter();
        Time::timeScale = 1;
        std::string scales, paused;
        for (char s : c.steps) {
            s == '+' ? pc->Pause() : pc->UnPause();
            scales += Time::timeScale == 0 ? '0' : '1';
            paused += PauseController::isPaused() ? 'p' : '.';
        }
        EXPECT_EQ(scales, c.scales) << c.steps;
        EXPECT_EQ(paused, c.paused) << c.steps;
    }
    EXPECT_EQ(PauseController::SharedInstance.get(), pc);
}

TEST_F(PauseControllerTest, ATimeScaleSetWhilePausedAppliesWhenTheLastPauseEnds) {
    pc->SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.5f);
    pc->Pause();
    pc->SetTimeScale(2);
    EXPECT_EQ(Time::timeScale, 0);
    pc->UnPause();
    EXPECT_FLOAT_EQ(Time::timeScale, 2);
}

TEST_F(PauseControllerTest, ATimedPauseFreezesForItsDurationInRealTime) {
    pc->Pause(0.5f);
    EXPECT_TRUE(PauseController::isPaused());
    Runtime::Get().StepFrames(4, kDt);
    EXPECT_EQ(Time::timeScale, 0);
    Runtime::Get().StepFrames(2, kDt);
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_EQ(pc->pauseCoroutine, 0u);
    EXPECT_EQ(PauseController::_isPaused.GetFlipAmount(), 0);
}

TEST_F(PauseControllerTest, AMenuOpenedDuringATimedPauseKeepsTheGameFrozenUntilItCloses) {
    pc->Pause(0.3f);
    Runtime::Get().StepFrames(1, kDt);
    pc->Pause();  // a menu opens
    Runtime::Get().StepFrames(5, kDt);
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_EQ(PauseController::_isPaused.GetFlipAmount(), 1);
    pc->UnPause();  // the menu closes
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(PauseControllerTest, ASecondTimedPauseReplacesTheFirstAndRunsItsOwnDuration) {
    pc->Pause(0.3f);
    Runtime::Get().StepFrames(2, kDt);
    pc->Pause(0.5f);
    EXPECT_EQ(PauseController::_isPaused.GetFlipAmount(), 1);
    Runtime::Get().StepFrames(4, kDt);  // past the first one's end
    EXPECT_EQ(Time::timeScale, 0);
    Runtime::Get().StepFrames(2, kDt);
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_EQ(PauseController::_isPaused.GetFlipAmount(), 0);
}

TEST_F(PauseControllerTest, MinipauseDuringItsCooldownRestartsTheCooldownWithoutFreezing) {
    auto* mini = engine::GameObject::Create("Hit stop")->AddComponent<Minipause>();
    mini->hasCooldown = true;
    mini->cd = 0.5f;
    Runtime::Get().StepFrames(7, kDt);  // first frame sets the cooldown; then it runs out
    ASSERT_EQ(mini->PC.get(), pc);
    ASSERT_LE(mini->_cdTimer, 0);

    mini->Pause(0.1f);
    EXPECT_EQ(PauseController::_isPaused.GetFlipAmount(), 1);
    Runtime::Get().StepFrames(2, kDt);  // the freeze ends; the cooldown holds while frozen
    ASSERT_EQ(Time::timeScale, 1);
    Runtime::Get().StepFrames(2, kDt);
    mini->Pause(0.1f);  // within cd: no freeze, cooldown back to full
    EXPECT_EQ(PauseController::_isPaused.GetFlipAmount(), 0);
    EXPECT_FLOAT_EQ(mini->_cdTimer, 0.5f);
    Runtime::Get().StepFrames(4, kDt);
    mini->Pause(0.1f);  // still within the restarted cooldown
    EXPECT_EQ(PauseController::_isPaused.GetFlipAmount(), 0);
    Runtime::Get().StepFrames(6, kDt);  // the cooldown has run out
    mini->Pause(0.1f);
    EXPECT_EQ(PauseController::_isPaused.GetFlipAmount(), 1);

    auto* plain = engine::GameObject::Create("No cooldown")->AddComponent<Minipause>();
    Runtime::Get().StepFrames(1, kDt);
    plain->Pause(0.1f);
    plain->Pause(0.1f);  // replaces the running timed pause
    EXPECT_EQ(PauseController::_isPaused.GetFlipAmount(), 1);
}

}  // namespace
}  // namespace kelvane
