// The run clock: the one-second warning and the limit at their exact times, endless
// maps, the clock text, and the two run detectors.
#include <gtest/gtest.h>

#include <vector>

#include "core/GameTimer.h"
#include "core/run/HitlessDetector.h"
#include "core/NotificationCenter.h"
#include "core/NotificationExtensions.h"
#include "core/PauseController.h"
#include "core/run/ShootDetector.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputActionAsset.h"
#include "player/Gun.h"
#include "player/PlayerHealth.h"
#include "testkit/RuntimeTest.h"

namespace kelvane {
namespace {

// Checks the run clock frame by frame, recording the clock value at the moment each notification
// arrives, then tests the clock's text and the two run detectors. SetUp subscribes before the
// timer is created, and Step advances the runtime by chosen frame lengths so that the times come
// out exact. The text and detector tests use no fixture, so they reset the shared runtime
// themselves. They step a frame before relying on listeners, and another after Destroy to see
// those listeners gone.
class GameTimerTest : public engine::testkit::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        AddObserver(this, &GameTimerTest::OnWarning, GameTimer::OneSecondLeftNotification);
        AddObserver(this, &GameTimerTest::OnLimit, GameTimer::TimeLimitNotification);
        timer = engine::GameObject::Create("Timer")->AddComponent<GameTimer>();
    }
    void TearDown() override {
        // The observers are this fixture object, which is destroyed after the test, so they must
        // be gone from the notification center by then.
        RemoveObserver(this, &GameTimerTest::OnWarning, GameTimer::OneSecondLeftNotification);
        RemoveObserver(this, &GameTimerTest::OnLimit, GameTimer::TimeLimitNotification);
        RuntimeTest::TearDown();
    }
    void OnWarning(engine::Object* sender, NotificationArg arg) {
        EXPECT_EQ(sender, timer);
        EXPECT_TRUE(arg.IsNull());
        // Stores what the clock reads during the post, which shows any correction the timer made
        // before announcing.
        warnings.push_back(timer->timer);
    }
    void OnLimit(engine::Object* sender, NotificationArg) {
        EXPECT_EQ(sender, timer);
        limits.push_back(timer->timer);
    }
    void Step(int frames, float dt) { engine::Runtime::Get().StepFrames(frames, dt); }

    GameTimer* timer = nullptr;
    std::vector<float> warnings, limits;
};

TEST_F(GameTimerTest, WarnsOnceAtTheLastSecondThenAnnouncesTheLimitEveryFrameUntilStopped) {
    timer->timeLimit = 600;
    // A frame of zero length gets first-frame work done without moving the clock.
    Step(1, 0.0f);  // the first frame
    timer->timer = 598.9f;
    Step(1, 0.25f);  // 599.15: the warning throws the clock back to exactly 599
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_FLOAT_EQ(timer->timer, 599.0f);
    EXPECT_TRUE(limits.empty());

    Step(3, 0.25f);  // 599.75
    EXPECT_TRUE(limits.empty());
    // 599 plus four steps of 0.25 s reaches 600. Without the throw back to 599, the 0.15 s
    // overshoot would have brought the limit early.
    Step(1, 0.25f);  // a full second of game time after the warning
    ASSERT_EQ(limits.size(), 1u);
    EXPECT_FLOAT_EQ(timer->timer, 600.0f);
    Step(3, 0.05f);
    // One from reaching the limit and one for each of the three frames after it.
    EXPECT_EQ(limits.size(), 4u);
    EXPECT_EQ(warnings.size(), 1u);
    timer->Stop();
    Step(5, 0.05f);
    EXPECT_EQ(limits.size(), 4u);
    // Had the clock kept running after the limit, those three frames would have left it at 600.15.
    // It is held at the limit instead.
    EXPECT_FLOAT_EQ(timer->timer, 600.0f);
}

TEST_F(GameTimerTest, StopsWhilePausedAndCountsOnAfterPlay) {
    timer->timeLimit = 600;
    Step(10, 0.1f);
    EXPECT_NEAR(timer->timer, 1.0f, 1e-4f);
    // Freezes game time without stopping the timer, so this covers a pause. The Stop below covers
    // the other way, with time still running.
    engine::Time::timeScale = 0;
    Step(10, 0.1f);
    EXPECT_NEAR(timer->timer, 1.0f, 1e-4f);
    engine::Time::timeScale = 1;
    timer->Stop();
    Step(10, 0.1f);
    EXPECT_NEAR(timer->timer, 1.0f, 1e-4f);
    timer->Play();
    // Counts on from 1 s to 2 s, so neither the pause nor the Stop lost or added time.
    Step(10, 0.1f);
    EXPECT_NEAR(timer->timer, 2.0f, 1e-4f);
}

TEST_F(GameTimerTest, AnEndlessMapOnlyEverWarns) {
    timer->timeLimit = 300;
    timer->endless = true;
    Step(1, 0.0f);
    timer->timer = 299.5f;
    // The first step goes from 299.5 to 299.75, past the warning point, and is thrown back to 299.
    // The other 39 add 9.75 s, giving 308.75. The clock passes 299 again on the way, yet it warns
    // once.
    Step(40, 0.25f);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(limits.empty());
    EXPECT_NEAR(timer->timer, 299.0f + 39 * 0.25f, 1e-3f) << "it keeps counting past the limit";
}

TEST_F(GameTimerTest, WithoutALimitTheClockJustCountsFromZero) {
    // An endless map sets no limit: warning at limit - 1 would throw the clock to -2 s.
    timer->endless = true;
    Step(10, 0.1f);
    EXPECT_TRUE(warnings.empty());
    EXPECT_TRUE(limits.empty());
    EXPECT_NEAR(timer->timer, 1.0f, 1e-4f);
    EXPECT_EQ(timer->TimeToString(), "00:01");
}

// Seconds are cut, not rounded: 65.7 is 1 minute and 5 seconds, and 59.99 stays at 00:59. Minutes
// do not roll over into hours, so 6000 s reads 100:00 with three digits.
TEST(GameTimerText, MinutesAndSecondsWithTwoDigitsAtLeast) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{0.0f, "00:00"}, {65.7f, "01:05"}, {600.0f, "10:00"}, {59.99f, "00:59"},
                 {3599.5f, "59:59"}, {6000.0f, "100:00"}};
    for (const auto& c : cases) EXPECT_EQ(GameTimer::ToClockText(c.seconds), c.text) << c.seconds;
    engine::Runtime::Get().Reset();
    auto* t = engine::GameObject::Create("Timer")->AddComponent<GameTimer>();
    t->timeLimit = 600;
    t->timer = 0;
    EXPECT_EQ(t->TimeRemainingToString(), "10:00");
    t->timer = 65.7f;
    EXPECT_EQ(t->TimeToString(), "01:05");
    // 600 - 65.7 = 534.3 s, which is 8 minutes and 54 seconds after the cut. The subtraction comes
    // before the cut; taking the shown 01:05 from 10:00 would give 08:55.
    EXPECT_EQ(t->TimeRemainingToString(), "08:54");
    engine::Runtime::Get().Reset();
}

TEST(RunDetectors, HitlessUntilHurtAfterItsFirstMoments) {
    engine::Runtime::Get().Reset();
    auto* health = engine::GameObject::Create("Player")->AddComponent<Player::PlayerHealth>();
    auto* detector = engine::GameObject::Create("Stats")->AddComponent<HitlessDetector>();
    detector->playerHealth = health;
    health->SetBaseMaxHP(5);
    // One very short frame, after which the detector is not yet listening for hurt events.
    engine::Runtime::Get().StepFrames(1, 0.005f);
    EXPECT_TRUE(detector->hitless());
    health->onHurt.Invoke();  // before it listens: the run setting up
    EXPECT_TRUE(detector->hitless());
    // Brings the total to 0.02 s. By now the detector listens, and the earlier hurt has not been
    // counted after the fact.
    engine::Runtime::Get().StepFrames(3, 0.005f);
    EXPECT_TRUE(detector->hitless());
    // Goes through real damage instead of invoking the event, so the link from damage to onHurt is
    // covered too.
    health->TakeDamage(1);
    EXPECT_FALSE(detector->hitless());
    engine::Object::Destroy(detector->gameObject());
    // The stepped frame lets the destruction be carried out. The health sits on another object, so
    // its listener count can still be read.
    engine::Runtime::Get().StepFrames(1, 0.005f);
    EXPECT_EQ(health->onHurt.GetListenerCount(), 0) << "it stops listening when destroyed";
    engine::Runtime::Get().Reset();
}

TEST(RunDetectors, ShootingIsSeenAndManualFireCountsOnlyWhenNotPaused) {
    engine::Runtime::Get().Reset();
    engine::InputActionAsset actions;
    engine::InputAction* fire = actions.AddActionMap("PlayerMap")->AddAction("Fire", engine::InputActionType::Button, "Button");
    engine::GameObject* gunObject = engine::GameObject::Create("Gun");
    // The gun stays inactive and fires nothing by itself. Its OnShoot event is invoked by hand.
    gunObject->SetActive(false);
    auto* gun = gunObject->AddComponent<Player::Gun>();
    auto* detector = engine::GameObject::Create("Stats")->AddComponent<ShootDetector>();
    detector->playerGun = gun;
    detector->inputs = &actions;
    engine::Runtime::Get().StepFrames(1, 0.02f);
    EXPECT_FALSE(detector->usedShooting());
    EXPECT_FALSE(detector->usedManualShooting());

    engine::InputAction::CallbackContext context;
    // Raises the static pause counter directly, with no controller in the scene. It must be
    // lowered again below, or later tests in the process would start paused.
    PauseController::_isPaused.Flip();
    fire->performed.Invoke(context);
    EXPECT_FALSE(detector->usedManualShooting()) << "a press on a paused game is a menu press";
    PauseController::_isPaused.UnFlip();
    gun->OnShoot.Invoke();
    EXPECT_TRUE(detector->usedShooting());
    EXPECT_FALSE(detector->usedManualShooting()) << "automatic fire is not manual fire";
    // The same press as before, now with the game unpaused, so the pause is the one thing that
    // made the difference.
    fire->performed.Invoke(context);
    EXPECT_TRUE(detector->usedManualShooting());
    engine::Object::Destroy(detector->gameObject());
    engine::Runtime::Get().StepFrames(1, 0.02f);
    EXPECT_EQ(gun->OnShoot.GetListenerCount(), 0);
    EXPECT_EQ(fire->performed.GetListenerCount(), 0);
    engine::Runtime::Get().Reset();
}

}  // namespace
}  // namespace kelvane
