// The battle scene played end to end by the autoplay bot, headless, with the same
// main loop and renderer service the game binary uses.
#include <gtest/gtest.h>

#include "autoplay/Autoplay.h"
#include "core/run/GameController.h"
#include "core/GameTimer.h"
#include "core/PauseController.h"
#include "enemies/HordeSpawner.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderService.h"
#include "testkit/game/MainLoopTest.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

using namespace kelvane;

namespace {

class BattleAutoplayTest : public testkit::MainLoopTest {
protected:

    static Autoplay::Summary Play(uint64_t seed, float maxSeconds, bool gamepad = false, bool stall = false,
                                  Autoplay::Options options = {}) {
        // A pause nobody lifts, taken once the fight is under way, as a menu the bot
        // cannot close would hold it.
        static bool stallWanted = false, stalled = false;
        static const bool hooked = [] {
            engine::MainLoop::AddFrameHook([] {
                const GameTimer* timer = GameTimer::SharedInstance.get();
                if (!stallWanted || stalled || !timer || timer->timer < 5) return;
                if (PauseController* pause = PauseController::SharedInstance.get()) {
                    pause->Pause();
                    stalled = true;
                }
            });
            return true;
        }();
        (void)hooked;
        stallWanted = stall;
        stalled = false;
        engine::AppConfig config;
        config.contentDir = KELVANE_CONTENT_DIR;
        config.scene = "Battle";
        config.headless = true;
        config.fixedDt = 1.0f / 60.0f;
        config.seed = seed;
        // A run that never ends fails below instead of hanging.
        config.frames = static_cast<long long>((maxSeconds + 60) * 60);
        options.seed = seed;
        options.maxSeconds = maxSeconds;
        options.bot.gamepad = gamepad;
        Autoplay::Summary summary;
        EXPECT_EQ(Autoplay::Play(config, options, summary), 0);
        stallWanted = false;
        return summary;
    }
};

// The bot plays through the same input actions a player uses, with either device:
// it fights, picks up gems, takes cards in the level-up menus and, at the time cap,
// gives up through the pause menu, which kills the player and brings up the end screen.
TEST_F(BattleAutoplayTest, TheBotFightsLevelsUpAndTheRunEndsOnItsEndScreen) {
    for (const bool gamepad : {false, true}) {
        SCOPED_TRACE(gamepad ? "gamepad" : "keyboard and mouse");
        const Autoplay::Summary s = Play(7, 90, gamepad);
        SCOPED_TRACE(s.Line());
        EXPECT_GE(s.secondsSurvived, 20.0f);
        EXPECT_GT(s.peakEnemies, 10);
        EXPECT_GT(s.kills, 20);
        EXPECT_GE(s.level, 2);
        // Every level gained brought up the cards and one was taken.
        EXPECT_GE(s.cardsTaken, s.level - 1);
        // Giving up is a death: the run ends on the died panel.
        EXPECT_TRUE(s.outcome == "defeat" || s.outcome == "gave up" || s.outcome == "victory");
        EXPECT_TRUE(s.endScreenShown);
        EXPECT_EQ(s.errors, 0);
    }
}

TEST_F(BattleAutoplayTest, TheSameSeedPlaysTheSameRun) {
    const Autoplay::Summary a = Play(11, 60);
    const Autoplay::Summary b = Play(11, 60);
    EXPECT_TRUE(a.SameRun(b)) << a.Line() << "\n" << b.Line();
    EXPECT_GT(a.kills, 0);
    EXPECT_GE(a.cardsTaken, 1);
}

// The level-up picture shows the cards as a player reads them: faded in and slid into
// place, one of them focused.
TEST_F(BattleAutoplayTest, TheLevelUpScreenshotWaitsUntilTheCardsHaveSettled) {
    Autoplay::Options options;
    Autoplay::Shot shot;
    ASSERT_TRUE(Autoplay::Shot::Parse("levelup", "levelup.png", shot));
    options.shots.push_back(shot);
    int shots = 0;
    options.writeScreenshot = [&](const std::string& file) {
        EXPECT_EQ(file, "levelup.png");
        ++shots;
        GameController* run = engine::FindObjectOfType<GameController>();
        EXPECT_NE(run, nullptr);
        if (!run) return true;
        engine::GameObject* panel = run->powerupMenuPanel.get();
        EXPECT_EQ(panel->GetComponent<engine::CanvasGroup>()->alpha, 1.0f) << "still fading in";
        for (auto* t : panel->GetComponentsInChildren<engine::Transform>())
            EXPECT_FALSE(engine::Tween::isTweening(t->gameObject())) << t->gameObject()->name << " still moving";
        EXPECT_NE(engine::EventSystem::current()->currentSelectedGameObject(), nullptr);
        return true;
    };
    const Autoplay::Summary s = Play(3, 40, false, false, options);
    EXPECT_GE(s.cardsTaken, 1) << s.Line();
    EXPECT_EQ(shots, 1);
}

TEST_F(BattleAutoplayTest, ARunThatStandsStillEndsWithAnError) {
    TolerateLoggedError("has stood still");  // the error is what this test is about
    const Autoplay::Summary s = Play(3, 60, false, true);
    EXPECT_EQ(s.outcome, "stuck") << s.Line();
    EXPECT_EQ(s.errors, 1);
    EXPECT_NEAR(s.secondsSurvived, 5.0f, 0.5f);
}

// --darkness with a battle started directly: the scene's own map counts as chosen and
// the horde comes out at that level; without the flag the battle has no darkness.
TEST_F(BattleAutoplayTest, ADarknessFlagPlaysTheBattleAtThatLevel) {
    static float hordeHealth = 0;
    static const bool hooked = [] {
        engine::MainLoop::AddFrameHook([] {
            if (const HordeSpawner* h = engine::FindObjectOfType<HordeSpawner>()) hordeHealth = h->healthMultiplier;
        });
        return true;
    }();
    (void)hooked;
    struct Case {
        int darkness;
        float health;
    };
    for (const Case c : {Case{-1, 1.0f}, Case{3, 1.15f}}) {
        SCOPED_TRACE(c.darkness);
        hordeHealth = 0;
        Autoplay::Options o;
        o.darkness = c.darkness;
        const Autoplay::Summary s = Play(5, 8, false, false, o);
        EXPECT_EQ(s.errors, 0);
        EXPECT_FLOAT_EQ(hordeHealth, c.health);
    }
}

}  // namespace

