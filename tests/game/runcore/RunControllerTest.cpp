// The run controller: the paused opening with the light reveal, then the fight and the
// states its events lead to.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/run/ChestState.h"
#include "core/run/CombatState.h"
#include "core/run/DevilDealState.h"
#include "core/run/GameController.h"
#include "core/run/GunEvoMenuState.h"
#include "core/run/InitState.h"
#include "core/run/KillEnemiesState.h"
#include "core/NotificationCenter.h"
#include "core/PauseController.h"
#include "core/run/PauseState.h"
#include "core/run/PlayerDeadState.h"
#include "core/run/PowerupMenuState.h"
#include "core/run/RaduvHaloState.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/PlayerInput.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "frontend/audio/AudioManager.h"
#include "frontend/audio/SoundEffectSO.h"
#include "player/PlayerHealth.h"
#include "player/PlayerXP.h"

namespace kelvane {
namespace {
using engine::GameObject;
using engine::Runtime;
using engine::Time;

// Runs the game controller through its states, from the paused opening into the fight and on to
// the menus and endings that fight events lead to. SetUp builds a small scene, wires its objects
// into an inactive controller and then activates it. RunOpening steps frames until the fight is
// reached. After that the tests raise events by hand and read which state is current, how many
// pauses are held and who is still listening. The pause counter and the table of playing sounds
// are static, so they carry over between cases unless cleared.
constexpr float kDt = 0.05f;

// Works from either side of zero: a count of 2 is released twice, a count of -1 is raised once. It
// deals with the counter alone, so the caller sets the time scale itself.
void ZeroPauseCounter() {
    while (PauseController::_isPaused.GetFlipAmount() > 0) PauseController::_isPaused.UnFlip();
    while (PauseController::_isPaused.GetFlipAmount() < 0) PauseController::_isPaused.Flip();
}

class RunControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Get().Reset();
        pause = GameObject::Create("Pause")->AddComponent<PauseController>();
        fog = GameObject::Create("Fog revealer");
        // The reveal starts from this small scale and tweens up to 1, so 0.1 is the value the
        // opening test compares against.
        fog->transform()->SetLocalScale({0.1f, 0.1f, 1});
        hud = GameObject::Create("HUD");
        // Both UI objects start hidden, so finding them active later proves that the states
        // switched them on.
        hud->SetActive(false);
        ammo = GameObject::Create("Mouse ammo");
        ammo->SetActive(false);
        xp = GameObject::Create("Player")->AddComponent<Player::PlayerXP>();
        health = xp->gameObject()->AddComponent<Player::PlayerHealth>();

        actions = std::make_unique<engine::InputActionAsset>();
        pauseAction = actions->AddActionMap("PlayerMap")->AddAction("Pause", engine::InputActionType::Button, "Button");
        GameObject* inputObject = GameObject::Create("Input");
        // The input object stays inactive for the whole test. It serves as a way to the actions
        // asset, and the tests invoke the pause action themselves.
        inputObject->SetActive(false);
        input = inputObject->AddComponent<engine::PlayerInput>();
        input->actions = actions.get();

        clip = std::make_unique<engine::AudioClip>("beep", std::vector<float>(100, 0.1f), 1, 1000);
        // The name is the key under which LevelUpSoundsPlaying looks up the count, so the two
        // strings must match.
        levelUp.name = "LevelUp";
        levelUp.clips = {clip.get()};

        GameObject* run = GameObject::Create("Game");
        // Kept inactive while the references are filled in, so that the controller does not come
        // alive with half of them unset.
        run->SetActive(false);
        controller = run->AddComponent<GameController>();
        controller->pauseController = pause;
        controller->playerFogRevealer = fog;
        controller->hud = hud;
        controller->mouseAmmoUI = ammo;
        controller->playerXP = xp;
        controller->playerHealth = health;
        controller->playerInput = input;
        controller->levelUpSFX = &levelUp;
        run->SetActive(true);
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed. Scene objects hold plain pointers to
        // the actions, the clip and the sound, so the scene has to go first.
        Runtime::Get().Reset();
    }

public:
    // Runs the opening until the fight starts.
    void RunOpening() {
        // The cap of 100 frames is 5 s of game steps against an opening of about 1.5 s, so a stuck
        // opening fails instead of hanging.
        for (int i = 0; i < 100 && !dynamic_cast<CombatState*>(controller->CurrentState()); ++i)
            Runtime::Get().StepFrames(1, kDt);
        // A fatal assertion leaves just this helper. The calling test carries on, so its own
        // checks may fail as well.
        ASSERT_NE(dynamic_cast<CombatState*>(controller->CurrentState()), nullptr);
    }
    int LevelUpSoundsPlaying() {
        // A sound that has not played may have no entry, which counts as 0. Using find avoids
        // adding one.
        auto it = SoundEffectSO::SoundsPlaying.find("LevelUp");
        return it == SoundEffectSO::SoundsPlaying.end() ? 0 : it->second;
    }

    PauseController* pause = nullptr;
    GameObject* fog = nullptr;
    GameObject* hud = nullptr;
    GameObject* ammo = nullptr;
    Player::PlayerXP* xp = nullptr;
    Player::PlayerHealth* health = nullptr;
    std::unique_ptr<engine::InputActionAsset> actions;
    // Belongs to the actions asset above and is valid as long as that asset lives.
    engine::InputAction* pauseAction = nullptr;
    engine::PlayerInput* input = nullptr;
    std::unique_ptr<engine::AudioClip> clip;
    SoundEffectSO levelUp;
    GameController* controller = nullptr;
};

TEST_F(RunControllerTest, TheOpeningRevealsTheLightOnRealTimeWhilePausedThenTheFightStarts) {
    // Activating the controller in SetUp is not enough to enter a state, which gives tests room to
    // set more references before the first frame.
    EXPECT_EQ(controller->CurrentState(), nullptr);  // the opening waits for the first frame
    Runtime::Get().StepFrames(1, kDt);
    auto* init = dynamic_cast<InitState*>(controller->CurrentState());
    ASSERT_NE(init, nullptr);
    EXPECT_TRUE(PauseController::isPaused());
    EXPECT_EQ(Time::timeScale, 0);

    Runtime::Get().StepFrames(8, kDt);  // 0.45 s: still waiting before the first tween
    EXPECT_FLOAT_EQ(fog->transform()->localScale().x, 0.1f);
    // Now 19 frames or 0.95 s in, which is inside the first tween (0.5 s to 1 s). The time scale
    // is 0, so any growth must come from unscaled time.
    Runtime::Get().StepFrames(10, kDt);  // the first tween runs although the game is frozen
    EXPECT_GT(fog->transform()->localScale().x, 0.1f);
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_NE(init->fogRevealTweenID, 0);

    RunOpening();
    EXPECT_FLOAT_EQ(fog->transform()->localScale().x, 1);
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_TRUE(ammo->activeSelf());
    EXPECT_FALSE(PauseController::isPaused());
    EXPECT_EQ(Time::timeScale, 1);
    // The reveal takes 0.5 s of waiting and two 0.5 s tweens.
    EXPECT_NEAR(Time::unscaledTime, 1.5, 0.2);
}

TEST_F(RunControllerTest, TheOpeningMufflesAndFadesInTheBattleMusic) {
    GameObject* audioObject = GameObject::Create("Audio");
    audioObject->SetActive(false);
    auto* manager = audioObject->AddComponent<AudioManager>();
    auto* music = audioObject->AddComponent<engine::AudioSource>();
    music->playOnAwake = false;
    auto* filter = audioObject->AddComponent<engine::AudioLowPassFilter>();
    // Starts off, so that finding it enabled after the first frame shows the opening did it.
    filter->SetEnabled(false);
    manager->musicSource = music;
    manager->musicLowPassFilter = filter;
    audioObject->SetActive(true);
    // This is the level the fade climbs to, hence the later check for a volume of 1.
    manager->SetMusicVolume(1);
    auto song = std::make_unique<engine::AudioClip>("battle", std::vector<float>(60000, 0.0f), 1, 1000);
    // Setting the music this late still works because the opening does not begin until the first
    // frame is stepped.
    controller->battleMusic = song.get();

    Runtime::Get().StepFrames(1, kDt);
    EXPECT_TRUE(filter->enabled());
    EXPECT_EQ(music->clip, song.get());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_LT(music->volume, 0.5f);  // fading in, on real time although paused
    // 13 frames make 0.65 s, by which time the fade is complete although the reveal is still
    // running.
    Runtime::Get().StepFrames(12, kDt);
    EXPECT_FLOAT_EQ(music->volume, 1);
    RunOpening();
    // The muffling lasts as long as the opening and is lifted when the fight begins.
    EXPECT_FALSE(filter->enabled());
}

TEST_F(RunControllerTest, CombatEventsLeadToTheirStates) {
    struct Case {
        const char* what;
        std::function<void(RunControllerTest&)> raise;
        std::function<bool(State*)> isExpected;
        bool levelUpSound;
        bool paused;  // the combat handler's pause, or the menu state's own
    };
    // Builds a raise function from a notification name. It captures the bare pointer, which is
    // fine for the string literals passed in below.
    auto notify = [](const char* name) {
        return [name](RunControllerTest&) { NotificationCenter::instance().PostNotification(name, nullptr); };
    };
    // The level decides the menu: 2 opens the powerup choice with the level-up sound, while 20
    // opens the gun evolution without it.
    const Case cases[] = {
        {"level 2", [](RunControllerTest& t) { t.xp->OnLevelChanged.Invoke(2); },
         [](State* s) { return dynamic_cast<PowerupMenuState*>(s) != nullptr; }, true, true},
        {"level 20", [](RunControllerTest& t) { t.xp->OnLevelChanged.Invoke(20); },
         [](State* s) { return dynamic_cast<GunEvoMenuState*>(s) != nullptr; }, false, true},
        {"death", [](RunControllerTest& t) { t.health->onDeath.Invoke(); },
         [](State* s) { return dynamic_cast<PlayerDeadState*>(s) != nullptr; }, false, false},
        {"chest", notify("ChestPickup.ChestPickupEvent"),
         [](State* s) { return dynamic_cast<ChestState*>(s) != nullptr; }, false, true},
        {"devil deal", notify("DevilDealPickup.DevilDealPickupEvent"),
         [](State* s) { return dynamic_cast<DevilDealState*>(s) != nullptr; }, false, true},
        {"halo", notify("HaloPickup.HaloPickupEvent"),
         [](State* s) { return dynamic_cast<RaduvHaloState*>(s) != nullptr; }, false, true},
        {"time limit", notify("GameTimer.TimeLimitNotification"),
         [](State* s) { return dynamic_cast<KillEnemiesState*>(s) != nullptr; }, false, false},
        {"pause action",
         [](RunControllerTest& t) {
             // A hand-made context stands in for a key press, with the action and phase filled in
             // as for a real start of the input.
             engine::InputAction::CallbackContext ctx;
             ctx.action = t.pauseAction;
             ctx.phase = engine::InputActionPhase::Started;
             t.pauseAction->started.Invoke(ctx);
         },
         [](State* s) { return dynamic_cast<PauseState*>(s) != nullptr; }, false, true},
    };
    RunOpening();
    for (const Case& c : cases) {
        // Comes before the counter is cleared, since leaving the previous case's menu state may
        // itself change the number of pauses held.
        controller->ChangeState<CombatState>();
        // Each menu state lets go of its pause in its own way; every case starts from none.
        ZeroPauseCounter();
        Time::timeScale = 1;
        // The playing counts outlast a case. Cleared here, a level-up sound reads as exactly 1 and
        // silence as 0.
        SoundEffectSO::ResetSoundsPlaying();
        c.raise(*this);
        EXPECT_TRUE(c.isExpected(controller->CurrentState())) << c.what;
        EXPECT_EQ(LevelUpSoundsPlaying(), c.levelUpSound ? 1 : 0) << c.what;
        // Checks the number of holds, not just whether the game is paused: a handler and a menu
        // state that both paused would give 2 and need two releases.
        EXPECT_EQ(PauseController::_isPaused.GetFlipAmount(), c.paused ? 1 : 0) << c.what;
        EXPECT_FALSE(ammo->activeSelf()) << c.what;
    }
}

TEST_F(RunControllerTest, LeavingTheFightRemovesEveryListener) {
    RunOpening();
    controller->ChangeState<ChestState>();
    // Keeps the state object itself, so the comparisons below also notice a change into a
    // different state and not just a return to the fight.
    State* chest = controller->CurrentState();
    xp->OnLevelChanged.Invoke(3);
    EXPECT_EQ(controller->CurrentState(), chest) << "level";
    NotificationCenter::instance().PostNotification("GameTimer.TimeLimitNotification", nullptr);
    engine::InputAction::CallbackContext ctx;
    ctx.action = pauseAction;
    EXPECT_EQ(controller->CurrentState(), chest) << "time limit";
    pauseAction->started.Invoke(ctx);
    EXPECT_EQ(controller->CurrentState(), chest);
    // The counts catch listeners that stayed attached but happened to do nothing when the events
    // were raised above.
    EXPECT_EQ(xp->OnLevelChanged.GetListenerCount(), 0);
    EXPECT_EQ(health->onDeath.GetListenerCount(), 0);
    EXPECT_EQ(pauseAction->started.GetListenerCount(), 0);
    EXPECT_EQ(PauseController::_isPaused.GetFlipAmount(), 1);  // the chest's own hold, and no more

    // Back in the fight the listeners are there once each.
    controller->ChangeState<CombatState>();
    // Exactly one each, so entering the fight a second time does not stack a second set that would
    // handle one event twice.
    EXPECT_EQ(xp->OnLevelChanged.GetListenerCount(), 1);
    EXPECT_EQ(health->onDeath.GetListenerCount(), 1);
    EXPECT_EQ(pauseAction->started.GetListenerCount(), 1);
}

TEST_F(RunControllerTest, StatesReachTheControllersReferencesAndSkipThoseNotSet) {
    auto* combat = controller->GetState<CombatState>();
    EXPECT_EQ(combat->owner.get(), controller);
    // The state reads the HUD through its owner, so it sees what the controller holds.
    EXPECT_EQ(combat->hud().get(), hud);
    EXPECT_EQ(combat->numPowerupChoices(), 5);
    // Clears the controller's references while the objects themselves stay in the scene.
    controller->playerXP.Reset();
    controller->playerHealth.Reset();
    controller->playerInput.Reset();
    controller->mouseAmmoUI.Reset();
    controller->ChangeState<CombatState>();  // nothing to listen to: no crash, still fights
    // Leaving the fight has to cope with the same gaps, because its listener removal also meets
    // references that are not set.
    controller->ChangeState<ChestState>();
    EXPECT_NE(dynamic_cast<ChestState*>(controller->CurrentState()), nullptr);
}

}  // namespace
}  // namespace kelvane
