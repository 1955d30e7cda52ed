// The player: movement from "Move", animation, footsteps and facing, and the four states
// that decide what fire and reload do.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PlayerTestFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/input/OnScreenStick.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"
#include "frontend/options/OptionsSetter.h"
#include "game/CountedSound.h"
#include "perks/actions/PlayerActions.h"
#include "player/Ammo.h"
#include "player/DisabledState.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/IdleState.h"
#include "player/PlayerHealth.h"
#include "player/PlayerController.h"
#include "player/ReloadState.h"
#include "player/Shooter.h"
#include "player/ShootingCursor.h"
#include "player/ShootingState.h"
#include "stats/StatsHolder.h"

namespace kelvane::Player::test {

// Counts the cycles it is handed instead of spawning projectiles.
class CountingShooter : public Shooter {
public:
    int shots = 0;
    void Shoot(ProjectileRecipe&, engine::Vector2, int32_t, float, float) override {
        ++shots;
        // Listeners are told about the shot although no projectile was made.
        onShoot.Invoke();
    }
};
ENGINE_TYPE(CountingShooter, Shooter) {}

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// In these frames the fixture's 0.5 s cooldown lasts 4 frames and its 1 s reload 8, and the frame
// counts in the tests build on that.
constexpr float kDt = 0.125f;  // exact in binary, so timers land on zero

// Fixture for a player with a test gun of 3 rounds, a 0.5 s cooldown and a 1 s reload. Tests
// change data first, then call MakePlayer, drive the input script, and read the state back as a
// letter per frame. A test that runs a table of cases resets the runtime and calls SetUp again for
// each case, because the gun data and the model have to be made anew.
class PlayerControllerTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The test gun has no bullet: its shooter counts shots instead of firing them.
        TolerateLoggedError("has no bullet");
        data = std::make_unique<GunData>();
        data->name = "Test Gun";
        data->shotCooldown = 0.5f;
        data->reloadDuration = 1.0f;
        data->maxAmmo = 3;
        // The model lives in the template scene, so it serves as the source for the gun's object
        // and does not take part in the game itself.
        model = GameObject::Create("Test Gun Model", engine::Runtime::Get().templateScene());
        model->AddComponent<CountingShooter>();
        data->model = model;
    }
    void TearDown() override {
        // The scene is taken down before the data is released, because the gun was given a plain
        // pointer to it.
        PlayerTest::TearDown();
        data.reset();
    }

    /// The player with its input, stats, gun, magazine, sprite and reload bar.
    PlayerController* MakePlayer(bool loadGun = true) {
        player = GameObject::Create("Player");
        player->tag = "Player";
        // Kept inactive until the references are wired, so the components wake up with their
        // partners already set.
        player->SetActive(false);
        input = MakePlayerInput(player);
        stats = player->AddComponent<StatsHolder>();
        gun = player->AddComponent<Gun>();
        ammo = player->AddComponent<Ammo>();
        ammo->gun = gun;
        pc = player->AddComponent<PlayerController>();
        pc->playerInput = input;
        pc->stats = stats;
        pc->gun = gun;
        pc->ammo = ammo;
        gun->player = pc;
        // This listener is what makes a shot cost a round here. Without it the magazine would stay
        // full and the reload tests would not get an empty one.
        gun->OnShoot.AddListener(engine::Delegate<>(this, [this] { ammo->UseAmmo(1); }));

        auto* spriteObject = GameObject::Create("Sprite");
        spriteObject->transform()->SetParent(player->transform(), false);
        sprite = spriteObject->AddComponent<engine::SpriteRenderer>();
        pc->playerSprite = sprite;

        auto* barHolder = GameObject::Create("Reload Bar");
        barHolder->transform()->SetParent(player->transform(), false);
        auto* barObject = GameObject::Create("Slider");
        barObject->transform()->SetParent(barHolder->transform(), false);
        bar = barObject->AddComponent<engine::Slider>();
        // The slider sits under a holder, and showing the bar means activating that holder. This
        // is why barShown looks at the slider's parent.
        barHolder->SetActive(false);
        pc->reloadBar = bar;

        player->SetActive(true);
        if (loadGun) gun->LoadGun(data.get());
        Frame();  // first frames: the magazine fills
        return pc;
    }
    /// A new player in a cleared runtime, for one case of a table.
    void Restart() {
        // The reset comes first because SetUp replaces the gun data that the old player's gun
        // still points to.
        engine::Runtime::Get().Reset();
        SetUp();
        MakePlayer();
    }
    // Searches the gun's own object and not the template model, so a gun has to be loaded before
    // this is called.
    CountingShooter* shooter() const { return gun->gunObj->GetComponentInChildren<CountingShooter>(); }

    void Frame(int n = 1) { PlayerTest::Frame(n, kDt); }
    // True if the current state is an S. With no current state the cast yields null and the answer
    // is false.
    template <class S>
    bool In() const { return dynamic_cast<S*>(pc->CurrentState()) != nullptr; }
    /// One letter per state: I idle, S shooting, R reload, D disabled.
    char StateLetter() const {
        if (In<IdleState>()) return 'I';
        if (In<ShootingState>()) return 'S';
        if (In<ReloadState>()) return 'R';
        if (In<DisabledState>()) return 'D';
        return '?';
    }
    /// Runs n frames and returns the state after each.
    std::string Run(int n) {
        std::string out;
        for (int i = 0; i < n; ++i) {
            Frame();
            out += StateLetter();
        }
        return out;
    }
    /// Runs frames until done() holds, at most limit, and returns the states seen.
    template <class Done>
    std::string RunUntil(Done done, size_t limit) {
        // The condition is tested before the first frame, so the result is empty if it already
        // holds. Reaching the limit ends the loop without an error, so callers check the outcome
        // themselves.
        std::string states;
        while (!done() && states.size() < limit) states += Run(1);
        return states;
    }
    /// Runs frames until the player is in state T, at most limit.
    template <class T>
    std::string RunUntil(size_t limit) {
        return RunUntil([this] { return In<T>(); }, limit);
    }
    void PressFire() { script().Press("<Mouse>/leftButton"); }
    void ReleaseFire() { script().Release("<Mouse>/leftButton"); }
    bool barShown() const { return bar->transform()->parent()->gameObject()->activeSelf(); }

    std::unique_ptr<GunData> data;
    GameObject* model = nullptr;
    GameObject* player = nullptr;
    engine::PlayerInput* input = nullptr;
    StatsHolder* stats = nullptr;
    Gun* gun = nullptr;
    Ammo* ammo = nullptr;
    PlayerController* pc = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    engine::Slider* bar = nullptr;
};

// --- movement, animation, facing ---

TEST_F(PlayerControllerTest, MovesByTheMoveActionAtTheStatesSpeed) {
    struct Case {
        const char* what;
        const char* key;            // held key, or null
        Vector2 stick;              // pad stick when no key
        float moveSpeedBonus;       // MoveSpeed multiplier bonus
        bool shooting;
        float expectedSpeedFactor;  // of 8 units per second, along moveVec
    };
    const Case cases[] = {
        {"right key", "<Keyboard>/d", {}, 0, false, 1},
        {"up key with +50% move speed", "<Keyboard>/w", {}, 0.5f, false, 1.5f},
        {"half stick: not normalised", nullptr, {0.5f, 0}, 0, false, 1},
        {"walking while shooting", "<Keyboard>/a", {}, 0, true, 0.35f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Runtime::Get().Reset();
        SetUp();
        MakePlayer();
        (*stats)[StatType::MoveSpeed].AddMultiplierBonus(c.moveSpeedBonus);
        if (c.shooting) PressFire();
        if (c.key)
            script().Press(c.key);
        else
            script().Set("<Gamepad>/leftStick", c.stick);
        Frame();
        // The first frame lets the input and the state change take effect, and the distance is
        // measured over the second frame alone.
        Vector3 before = player->transform()->position();
        Frame();
        Vector3 moved = player->transform()->position() - before;
        // At full speed a frame covers 8 × 0.125 = 1 unit, so the bonus case moves 1.5 units and
        // the shooting case 0.35. The deflection of the stick is already contained in moveVec,
        // which is why the half stick case has a factor of 1.
        Vector3 expected = pc->moveVec * (8.0f * c.expectedSpeedFactor * kDt);
        // Without a lower bound the comparison below would also pass for a player that stands
        // still.
        EXPECT_GT(pc->moveVec.magnitude(), 0.1f);
        EXPECT_LE(pc->moveVec.magnitude(), 1.0f + 1e-5f);
        EXPECT_NEAR(moved.x, expected.x, 1e-4f);
        EXPECT_NEAR(moved.y, expected.y, 1e-4f);
        EXPECT_EQ(player->transform()->position().z, 0);
    }
}

TEST_F(PlayerControllerTest, TheTouchJoystickMovesThePlayerByItsDeflection) {
    MakePlayer();
    auto* stickObject = GameObject::Create("Joystick");
    auto* stick = stickObject->AddComponent<engine::OnScreenStick>();
    // With a range of 60 pixels, dragging the finger 30 pixels to the left gives a value of -0.5.
    stick->movementRange = 60;
    script().TouchDown(0, {200, 200});
    Frame();
    script().TouchMove(0, {200 - 30, 200});  // half way to the left
    Frame();
    ASSERT_NEAR(stick->value().x, -0.5f, 1e-4f);
    // The touch joystick reports as a pad, so it selects the pad's control scheme.
    EXPECT_EQ(input->currentControlScheme(), "Gamepad");
    Vector3 before = player->transform()->position();
    Frame();
    Vector3 moved = player->transform()->position() - before;
    // Part way, not normalised to full speed.
    EXPECT_LT(pc->moveVec.x, -0.3f);
    EXPECT_GT(pc->moveVec.x, -0.6f);
    EXPECT_NEAR(moved.x, pc->moveVec.x * 8 * kDt, 1e-5f);
    EXPECT_TRUE(sprite->flipX);
    script().TouchUp(0);
    Frame(2);
    EXPECT_EQ(pc->moveVec, Vector3(0, 0, 0));
}

TEST_F(PlayerControllerTest, StandsStillWhenPausedOrHeld) {
    MakePlayer();
    script().Press("<Keyboard>/d");
    Frame();
    Pause();
    Vector3 at = player->transform()->position();
    Frame(3);
    EXPECT_EQ(player->transform()->position(), at);
    EXPECT_EQ(pc->moveVec, Vector3(1, 0, 0));  // the input is still read
    UnPause();
    // Unlike the pause, this lock holds the player in place while the game keeps running.
    pc->disableMove.Flip();
    Frame(3);
    EXPECT_EQ(player->transform()->position(), at);
    pc->disableMove.UnFlip();
    Frame();
    EXPECT_GT(player->transform()->position().x, at.x);
}

TEST_F(PlayerControllerTest, SetPositionPutsTheSpriteBackOnThePlayer) {
    MakePlayer();
    sprite->transform()->SetLocalPosition({0.3f, 0.2f, 0});
    pc->SetPosition({4, -2, 7});
    // The z of 7 is dropped, as the player stays in the plane z = 0.
    EXPECT_EQ(player->transform()->position(), Vector3(4, -2, 0));
    EXPECT_EQ(sprite->transform()->localPosition(), Vector3(0, 0, 0));
    // Moving starts from where the sprite was drawn.
    sprite->transform()->SetLocalPosition({1, 0, 0});
    script().Press("<Keyboard>/w");
    Frame();
    // The sprite's offset of 1 becomes part of the player's own position, 4 + 1 = 5, while the key
    // adds one frame of movement in y.
    EXPECT_NEAR(player->transform()->position().x, 5, 1e-5f);
    EXPECT_NEAR(player->transform()->position().y, -2 + 8 * kDt, 1e-5f);
}

TEST_F(PlayerControllerTest, RunsWalksOrIdlesAndStepsOnlyWhileRunning) {
    MakePlayer();
    auto* anim = sprite->gameObject()->AddComponent<engine::Animator>();
    engine::AssetDatabase::SetContentRoot(KELVANE_CONTENT_DIR);
    anim->SetController(engine::AssetDatabase::Load<engine::AnimatorController>("sprites/animations/player.anim.json"));
    ASSERT_NE(anim->runtimeAnimatorController, nullptr);
    pc->playerAnimator = anim;
    pc->footstepSFXCooldown = 0.3f;

    script().Press("<Keyboard>/d");
    Frame(2);
    EXPECT_EQ(anim->currentStateName(), "Run");
    // Steps every 0.3 s: the timer wraps instead of restarting.
    pc->timerFootStepSFX = 0;
    Frame(3);
    // Three frames add up to 0.375 s. Taking off one interval of 0.3 s leaves 0.075, where a
    // restart would leave 0 and the steps would slowly fall behind.
    EXPECT_NEAR(pc->timerFootStepSFX, 3 * kDt - 0.3f, 1e-5f);

    PressFire();
    Frame(2);
    EXPECT_EQ(anim->currentStateName(), "Walk");
    float timer = pc->timerFootStepSFX;
    Frame(4);
    EXPECT_EQ(pc->timerFootStepSFX, timer) << "no footsteps while walking";

    ReleaseFire();
    script().Release("<Keyboard>/d");
    // Shooting first waits out the shot's cooldown, and then the animator needs frames to reach
    // Idle.
    Frame(8);
    EXPECT_EQ(anim->currentStateName(), "Idle");

    // Held in place: idles even with the key down.
    script().Press("<Keyboard>/d");
    pc->disableMove.Flip();
    Frame(2);
    EXPECT_EQ(anim->currentStateName(), "Idle");
}

TEST_F(PlayerControllerTest, FacesTheWayOfTravelOrTheCursorWhileShooting) {
    // Pinned cursor to the player's left.
    auto* cursorObject = GameObject::Create("Cursor");
    auto* sc = cursorObject->AddComponent<ShootingCursor>();
    // With its own update switched off, the cursor keeps the position the test gives it.
    sc->SetEnabled(false);
    sc->cursorPosition = ToScreen({-3, 0});
    MakePlayer();

    struct Step {
        const char* what;
        const char* press;
        const char* release;
        bool flipped;
    };
    // Each step starts from the keys left held by the one before. Facing changes on sideways
    // movement and otherwise stays, until shooting hands it to the cursor, which lies to the left
    // although the player moves up.
    const Step steps[] = {
        {"left", "<Keyboard>/a", nullptr, true},
        {"stopped keeps facing", nullptr, "<Keyboard>/a", true},
        {"right", "<Keyboard>/d", nullptr, false},
        {"up keeps facing", "<Keyboard>/w", "<Keyboard>/d", false},
        {"shooting faces the cursor on the left", "<Mouse>/leftButton", nullptr, true},
    };
    for (const Step& s : steps) {
        if (s.press) script().Press(s.press);
        if (s.release) script().Release(s.release);
        Frame();
        EXPECT_EQ(sprite->flipX, s.flipped) << s.what;
    }
    // Facing locked: moving right while shooting leaves the sprite as it was.
    pc->disableFacing.Flip();
    // The cursor is now on the right. The sprite stays flipped while the lock holds and turns in
    // the first frame after it is lifted.
    sc->cursorPosition = ToScreen({30, 0});
    Frame();
    EXPECT_TRUE(sprite->flipX);
    pc->disableFacing.UnFlip();
    Frame();
    EXPECT_FALSE(sprite->flipX);

    // Without a sprite the error is logged and nothing breaks.
    ExpectLoggedErrors();
    pc->playerSprite = {};
    engine::LogCapture log;
    Frame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No sprite renderer on player"));
}

// --- states ---

TEST_F(PlayerControllerTest, ReleasingFireWaitsForTheShotsCooldown) {
    MakePlayer();
    PressFire();
    // Stops in the very frame of the first shot, so the cooldown counted below starts from a known
    // point.
    std::string states = RunUntil([this] { return shooter()->shots != 0; }, 10);
    ASSERT_EQ(shooter()->shots, 1);
    ASSERT_TRUE(In<ShootingState>());
    ReleaseFire();
    // 0.5 s cooldown, 0.125 s frames: three more frames of shooting, then idle.
    EXPECT_EQ(Run(5), "SSSII");
    EXPECT_EQ(shooter()->shots, 1);
    // Leaving the shooting state has to undo what it set on the player: the firing flag, the
    // slower walk and the facing towards the cursor.
    EXPECT_FALSE(gun->isShooting);
    EXPECT_EQ(pc->moveSpeedMultiplier, 1);
    EXPECT_FALSE(pc->faceMouse);
}

TEST_F(PlayerControllerTest, AutoReloadOnReleaseUnlessTheGunForbidsIt) {
    struct Case {
        bool autoReload;
        bool disableManualReload;
        char after;
    };
    // A release leads to a reload in one combination: auto reload is on and the gun does not
    // forbid reloading.
    const Case cases[] = {{false, false, 'I'}, {true, false, 'R'}, {true, true, 'I'}, {false, true, 'I'}};
    for (const Case& c : cases) {
        engine::Runtime::Get().Reset();
        SetUp();
        OptionsSetter::AutoReloadEnabled = c.autoReload;
        data->disableManualReload = c.disableManualReload;
        MakePlayer();
        PressFire();
        Frame(3);
        ASSERT_EQ(shooter()->shots, 1);
        ReleaseFire();
        Frame(5);
        EXPECT_EQ(StateLetter(), c.after) << "auto " << c.autoReload << " forbid " << c.disableManualReload;
        // One of three rounds was fired. Even in the reload case the magazine still holds 2, since
        // a reload takes 8 frames and at most 5 have passed since the release.
        EXPECT_EQ(ammo->amount, 2);
    }
}

TEST_F(PlayerControllerTest, EmptyingTheMagazineReloadsAndKeepsShootingWhileFireIsHeld) {
    MakePlayer();
    PressFire();
    // A 0.5 s cycle takes 5 frames of 0.125 s: four to count down, one to fire.
    std::string states = Run(17);
    EXPECT_EQ(shooter()->shots, 3);
    EXPECT_EQ(ammo->amount, 0);
    // The last shot's cooldown runs out, then the reload starts with the bar shown.
    ASSERT_TRUE(In<ReloadState>()) << states;
    EXPECT_TRUE(barShown());
    EXPECT_FALSE(gun->isShooting);
    // 1 s reload = 8 frames; fire still held, so it goes straight back to shooting.
    std::string reload = Run(8);
    // The letter is read after the frame has run, so the eighth frame, in which the reload ends,
    // already shows S.
    EXPECT_EQ(reload, "RRRRRRRS");
    EXPECT_EQ(ammo->amount, 3);
    EXPECT_FALSE(barShown());
    Frame(2);
    EXPECT_EQ(shooter()->shots, 4);
}

TEST_F(PlayerControllerTest, ReloadTimerFillsTheBarOnScaledTime) {
    MakePlayer();
    // A round has to be spent first, because the reload key does nothing with a full magazine.
    ammo->UseAmmo(1);
    script().Press("<Keyboard>/r");
    Frame();
    ASSERT_TRUE(In<ReloadState>());
    EXPECT_TRUE(barShown());
    EXPECT_FLOAT_EQ(bar->value, 0);
    Frame(2);
    // Two frames are 0.25 s of a 1 s reload, and the bar shows that share.
    EXPECT_FLOAT_EQ(bar->value, 0.25f);
    Pause();
    // Ten frames are longer than the whole reload, so a timer running on unscaled time would have
    // finished here.
    Frame(10);
    EXPECT_FLOAT_EQ(bar->value, 0.25f);
    EXPECT_EQ(ammo->amount, 2);
    UnPause();
    // Together with the two frames before the pause this makes 7 of 8, or 0.875 s, so the magazine
    // is still short. The next frame fills it.
    Frame(5);
    EXPECT_EQ(ammo->amount, 2);
    Frame();
    EXPECT_EQ(ammo->amount, 3);
    EXPECT_TRUE(In<IdleState>());
    EXPECT_FALSE(barShown());
    // A handle of 0 means that no reload is running any more.
    EXPECT_EQ(pc->GetState<ReloadState>()->reloadCoroutine, 0u);
}

TEST_F(PlayerControllerTest, AReloadSoundsTheGunsOwnReloadOrElseThePlayers) {
    // Declared outside the loop because the player and the gun data hold pointers to these
    // effects, which have to outlive them.
    kelvane::testing::CountedSound playerSound("PlayerReloadStart"), gunSound("GunReloadOverride");
    struct Case {
        bool gunHasOwn;
        int player;
        int gun;
    };
    const Case cases[] = {{true, 0, 1}, {false, 1, 0}};
    for (const Case& c : cases) {
        engine::Runtime::Get().Reset();
        SetUp();
        data->reloadSFXOverride = c.gunHasOwn ? &gunSound.effect : nullptr;
        MakePlayer();
        pc->reloadStartSFX = &playerSound.effect;
        // Clears the shared record of playing sounds, so that the previous case has no influence
        // on this one.
        SoundEffectSO::ResetSoundsPlaying();
        ammo->UseAmmo(1);
        script().Press("<Keyboard>/r");
        Frame();
        ASSERT_TRUE(In<ReloadState>());
        EXPECT_EQ(playerSound.heard(), c.player) << "gun has own " << c.gunHasOwn;
        EXPECT_EQ(gunSound.heard(), c.gun) << "gun has own " << c.gunHasOwn;
    }
}

TEST_F(PlayerControllerTest, TheGunAnimatesEachShotAndTheStartAndEndOfAReload) {
    engine::AnimatorController triggers;
    for (const char* name : {"Attack", "Reload", "Still"})
        triggers.parameters.push_back({name, engine::AnimatorParameterType::Trigger, 0});
    // No states or transitions: a trigger stays set until the test takes it.
    auto* body = GameObject::Create("Body", engine::Runtime::Get().templateScene());
    // The animator hangs below the model, so the gun's object brings its own copy and the gun
    // finds exactly one.
    body->transform()->SetParent(model->transform(), false);
    body->AddComponent<engine::Animator>()->runtimeAnimatorController = &triggers;
    MakePlayer();
    ASSERT_EQ(gun->gunAnimators.size(), 1u);
    engine::Animator* anim = gun->gunAnimators[0].get();
    ASSERT_TRUE(anim->HasParameter("Attack"));
    // First letters of the triggers set since the last call.
    auto taken = [anim] {
        std::string set;
        for (const char* name : {"Attack", "Reload", "Still"}) {
            if (anim->GetBool(name)) set += name[0];
            // Taking the trigger off lets the next call report new ones alone.
            anim->ResetTrigger(name);
        }
        return set;
    };
    // Drops whatever was set while the gun was loaded.
    taken();

    // Held fire: three shots, a reload, and shooting again once it ends.
    PressFire();
    std::string all;
    char before = StateLetter();
    for (int f = 1; f <= 30; ++f) {
        const int shots = shooter()->shots;
        Frame();
        const char now = StateLetter();
        const std::string set = taken();
        const bool attack = set.find('A') != std::string::npos;
        const bool reload = set.find('R') != std::string::npos;
        const bool still = set.find('S') != std::string::npos;
        // Each trigger is tied to an event of the same frame: Attack to a rise in the shot count,
        // Reload to entering the reload state and Still to leaving it. A trigger that is missing,
        // late or repeated fails in the frame concerned.
        EXPECT_EQ(attack, shooter()->shots > shots) << "frame " << f;
        EXPECT_EQ(reload, before != 'R' && now == 'R') << "frame " << f;
        EXPECT_EQ(still, before == 'R' && now != 'R') << "frame " << f;
        all += set;
        before = now;
    }
    // Three shots empty the magazine and the fourth follows the reload. A fifth would come a full
    // cycle later, after the 30 frames are over.
    EXPECT_EQ(std::count(all.begin(), all.end(), 'A'), 4) << all;
    EXPECT_EQ(std::count(all.begin(), all.end(), 'R'), 1) << all;
    EXPECT_EQ(std::count(all.begin(), all.end(), 'S'), 1) << all;
}

TEST_F(PlayerControllerTest, ReloadKeyNeedsRoomInTheMagazineAndAGunThatAllowsIt) {
    struct Case {
        int spent;
        bool forbid;
        bool paused;
        char after;
    };
    // The second case is the one that reloads. The others each change one thing about it: the
    // magazine is full, the gun forbids it, or the game is paused.
    const Case cases[] = {{0, false, false, 'I'}, {1, false, false, 'R'}, {1, true, false, 'I'}, {1, false, true, 'I'}};
    for (const Case& c : cases) {
        engine::Runtime::Get().Reset();
        SetUp();
        data->disableManualReload = c.forbid;
        MakePlayer();
        ammo->UseAmmo(c.spent);
        if (c.paused) Pause();
        script().Press("<Keyboard>/r");
        Frame();
        EXPECT_EQ(StateLetter(), c.after) << c.spent << c.forbid << c.paused;
    }
}

TEST_F(PlayerControllerTest, FireDuringAReloadShootsIfRoundsAreLeft) {
    MakePlayer();
    // Leaves one round, which is what allows the fire button to break off the reload.
    ammo->UseAmmo(2);
    script().Press("<Keyboard>/r");
    Frame(2);
    ASSERT_TRUE(In<ReloadState>());
    PressFire();
    Frame();
    EXPECT_TRUE(In<ShootingState>());
    EXPECT_FALSE(barShown());
    // Pressing fire cancels the running reload. This differs from rounds gained during a reload,
    // where the reload runs on behind the shooting state.
    EXPECT_EQ(pc->GetState<ReloadState>()->reloadCoroutine, 0u);
    // The last round goes; after its cooldown a new reload starts from zero.
    Frame(8);
    EXPECT_EQ(shooter()->shots, 1);
    EXPECT_EQ(ammo->amount, 0) << "the cancelled reload never refilled";
    ASSERT_TRUE(In<ReloadState>());

    // With an empty magazine a new press is ignored and the reload runs on.
    ReleaseFire();
    Frame();
    PressFire();
    Frame();
    EXPECT_TRUE(In<ReloadState>());
    std::string rest;
    while (In<ReloadState>() && rest.size() < 12) rest += Run(1);
    EXPECT_LE(rest.size(), 8u) << "the reload started before the second press";
    EXPECT_EQ(ammo->amount, 3);
    // Fire was held while the reload ran out, so the player goes on to shooting and not to idle.
    EXPECT_TRUE(In<ShootingState>());
}

TEST_F(PlayerControllerTest, WhileShootingReloadActsAtOnceAndLettingGoOfTheAimStickStops) {
    MakePlayer();
    PressFire();
    Frame(3);
    ASSERT_TRUE(In<ShootingState>());
    // Shows that a cooldown is running, so the immediate change below cannot be explained by a gun
    // that was ready anyway.
    ASSERT_FALSE(gun->shotReady());
    // No wait for the cooldown here, and no check for a full magazine.
    script().Press("<Keyboard>/r");
    Frame();
    EXPECT_TRUE(In<ReloadState>());
    EXPECT_FALSE(gun->isShooting);

    // On the pad: releasing the aim stick ends shooting like releasing the trigger.
    engine::Runtime::Get().Reset();
    SetUp();
    MakePlayer();
    script().Set("<Gamepad>/rightTrigger", 1.0f);
    script().Set("<Gamepad>/rightStick", Vector2{1, 0});
    Frame(3);
    ASSERT_EQ(input->currentControlScheme(), "Gamepad");
    ASSERT_TRUE(In<ShootingState>());
    // The trigger stays pulled, so the centred stick alone has to end the shooting. The six frames
    // that follow cover the rest of the cooldown.
    script().Set("<Gamepad>/rightStick", Vector2{0, 0});
    std::string states = Run(6);
    EXPECT_EQ(states.back(), 'I') << states;
    EXPECT_EQ(shooter()->shots, 1);
}

TEST_F(PlayerControllerTest, RoundsGainedDuringAReloadWithFireHeldResumeShootingAndTheReloadRunsOn) {
    MakePlayer();
    PressFire();
    std::string states = RunUntil<ReloadState>(30);
    ASSERT_TRUE(In<ReloadState>()) << states;
    ASSERT_EQ(ammo->amount, 0);
    Frame(2);
    ammo->GainAmmo(1);
    // The change happens inside the GainAmmo call, with no frame in between.
    EXPECT_TRUE(In<ShootingState>());
    EXPECT_NE(pc->GetState<ReloadState>()->reloadCoroutine, 0u);
    // The reload started earlier still fills the magazine when its time is up.
    std::string after = Run(6);
    // The 2 frames before the gain and these 6 make up the 8 of the reload. A round fired in the
    // meantime does not matter, because the reload fills the magazine to its maximum.
    EXPECT_EQ(ammo->amount, 3) << after;
}

TEST_F(PlayerControllerTest, AnEmptyMagazineInIdleReloadsOneFrameLater) {
    MakePlayer();
    ASSERT_TRUE(In<IdleState>());
    // The detour through the disabled state makes the player enter idle anew. The magazine is
    // emptied in between, so idle finds it empty on entry.
    pc->ChangeState<DisabledState>();
    ammo->amount = 0;
    pc->ChangeState<IdleState>();
    EXPECT_TRUE(In<IdleState>());
    EXPECT_EQ(Run(1), "R");

    // Without gun data there is nothing to reload.
    engine::Runtime::Get().Reset();
    SetUp();
    MakePlayer(false);
    pc->ChangeState<DisabledState>();
    ammo->amount = 0;
    pc->ChangeState<IdleState>();
    // Two frames are run because a reload would already have shown in the first.
    EXPECT_EQ(Run(2), "II");
}

TEST_F(PlayerControllerTest, AnActionLockDisablesEveryStateAndResumesByTheFireButton) {
    struct Case {
        const char* what;
        char from;
        bool holdFire;
        bool emptyAtRelease;
        char resumed;
    };
    // The state after the lock depends on the fire button and the magazine, not on the state
    // before it. A reload broken off with two rounds left is not taken up again, but an empty
    // magazine starts one.
    const Case cases[] = {
        {"idle, fire up", 'I', false, false, 'I'},
        {"shooting, fire held", 'S', true, false, 'S'},
        {"shooting, fire released while locked", 'S', false, false, 'I'},
        {"reloading, fire up", 'R', false, false, 'I'},
        {"empty magazine reloads", 'I', false, true, 'R'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Runtime::Get().Reset();
        SetUp();
        MakePlayer();
        if (c.from == 'S') {
            PressFire();
            Frame(4);
        } else if (c.from == 'R') {
            ammo->UseAmmo(1);
            script().Press("<Keyboard>/r");
            Frame();
        }
        ASSERT_EQ(StateLetter(), c.from);
        pc->disableAction.Flip();
        // Read without running a frame, since the lock has to act at once.
        EXPECT_EQ(StateLetter(), 'D');
        EXPECT_FALSE(gun->isShooting);
        if (c.from == 'S' && !c.holdFire) ReleaseFire();
        // Ten frames outlast both the cooldown of 4 and the reload of 8, so a timer left over from
        // the old state would have run out by now.
        Frame(10);
        EXPECT_EQ(StateLetter(), 'D') << "a pending change or reload must not end the lock";
        if (c.emptyAtRelease) ammo->amount = 0;
        pc->disableAction.UnFlip();
        EXPECT_EQ(StateLetter(), c.resumed);
    }
}

TEST_F(PlayerControllerTest, FireAndReloadAreIgnoredWhilePausedInIdle) {
    MakePlayer();
    Pause();
    PressFire();
    Frame(2);
    EXPECT_TRUE(In<IdleState>());
    // The button is let go before the pause ends, so nothing is held when the game runs again and
    // the next press is a new one.
    ReleaseFire();
    Frame();
    UnPause();
    PressFire();
    Frame();
    EXPECT_TRUE(In<ShootingState>());
    EXPECT_NEAR(pc->moveSpeedMultiplier, 0.35f, 1e-6f);
    EXPECT_TRUE(pc->faceMouse);
}

TEST_F(PlayerControllerTest, WalkSpeedBonusesRaiseTheShootingFactorToAtMostOne) {
    // The factor is 0.35 × (1 + bonus). A bonus of 1 gives 0.7, while a bonus of 2 would give 1.05
    // and is cut to 1, so shooting never makes the player faster than running.
    const std::pair<float, float> cases[] = {{0, 0.35f}, {1, 0.7f}, {2, 1}, {5, 1}};
    for (auto [bonus, factor] : cases) {
        engine::Runtime::Get().Reset();
        SetUp();
        MakePlayer();
        (*stats)[StatType::WalkSpeed].AddMultiplierBonus(bonus);
        PressFire();
        Frame();
        EXPECT_NEAR(pc->moveSpeedMultiplier, factor, 1e-6f) << bonus;
    }
}

// --- lifecycle ---

TEST_F(PlayerControllerTest, OnePlayerPerRunAndItAnnouncesItsEnd) {
    MakePlayer();
    EXPECT_EQ(PlayerController::Instance.get(), pc);
    auto* second = GameObject::Create("Second Player");
    second->AddComponent<PlayerController>();
    // Reads as null once the object is gone, so the removal of the second player can be checked
    // without touching a dead pointer.
    engine::Ref<GameObject> secondRef = second;
    Frame();
    EXPECT_EQ(secondRef.get(), nullptr);
    EXPECT_EQ(PlayerController::Instance.get(), pc);

    int ended = 0;
    pc->onDestroyed.AddListener(engine::Delegate<>(&ended, [&] { ++ended; }));
    // Destroy takes effect when the next frame runs, so the end is counted after it.
    engine::Object::Destroy(player);
    Frame();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(PlayerController::Instance.get(), nullptr);
}

TEST_F(PlayerControllerTest, ASwitchedOffPlayerIgnoresInputAndTakesItUpAgain) {
    MakePlayer();
    pc->SetEnabled(false);
    EXPECT_TRUE(In<IdleState>()) << "the state stays as it was";
    PressFire();
    Frame(2);
    EXPECT_TRUE(In<IdleState>());
    // Released while the player is switched off, so that the press after switching on is a new
    // event and not a button still held.
    ReleaseFire();
    Frame();
    pc->SetEnabled(true);
    PressFire();
    Frame();
    EXPECT_TRUE(In<ShootingState>());
}

TEST_F(PlayerControllerTest, APlayerSwitchedOffMidReloadReloadsWhenItComesBack) {
    MakePlayer();
    PressFire();
    std::string states = RunUntil<ReloadState>(60);
    ASSERT_TRUE(In<ReloadState>()) << states;
    // With fire up, the finished reload below leads to idle.
    ReleaseFire();
    // Stops in the middle of the reload, 5 frames into 8, so a part of it has to be given up.
    Frame(5);
    player->SetActive(false);
    Frame(80);  // longer than a reload: a switched-off player does not reload
    player->SetActive(true);
    ASSERT_TRUE(In<ReloadState>());
    // The state survived the switch but the time spent in it did not, so the magazine is still
    // empty and the reload begins again.
    EXPECT_EQ(ammo->amount, 0);
    EXPECT_TRUE(barShown());
    states = RunUntil([this] { return ammo->amount == 3; }, 80);
    EXPECT_EQ(ammo->amount, 3) << "the reload starts again and fills the magazine: " << states;
    EXPECT_TRUE(In<IdleState>()) << states;
    EXPECT_FALSE(barShown());
}

TEST_F(PlayerControllerTest, TheAuthoredPlayerWalksShootsAndSpendsARoundPerShot) {
    ASSERT_TRUE(engine::ProjectSettings::Load(std::string(KELVANE_CONTENT_DIR) + "/settings/project.json"));
    engine::AssetDatabase::SetContentRoot(KELVANE_CONTENT_DIR);
    engine::InputSystem::Get().AddDevice("Keyboard");
    engine::InputSystem::Get().AddDevice("Mouse");
    GameObject* tpl = engine::AssetDatabase::LoadTemplate("templates/Player.json");
    ASSERT_NE(tpl, nullptr);
    GameObject* go = engine::Instantiate(tpl);
    pc = go->GetComponent<PlayerController>();
    ASSERT_NE(pc, nullptr);
    ASSERT_EQ(PlayerController::Instance.get(), pc);
    gun = pc->gun.get();
    ammo = pc->ammo.get();
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(ammo, nullptr);
    ASSERT_NE(pc->playerSprite.get(), nullptr);
    ASSERT_NE(pc->playerAnimator.get(), nullptr);
    EXPECT_EQ(go->layer, engine::LayerMask::NameToLayer("Player"));
    EXPECT_TRUE(pc->playerSprite->transform()->IsChildOf(go->transform()));
    // The test gun replaces whatever the template brings along, so the rounds and the cooldown are
    // known.
    gun->LoadGun(data.get());
    Frame();
    ASSERT_EQ(ammo->amount, 3);

    script().Press("<Keyboard>/d");
    script().Press("<Mouse>/leftButton");
    Frame(4);
    EXPECT_TRUE(In<ShootingState>());
    // The fixture's own ammo listener is not involved here, because MakePlayer was not called. The
    // spent round shows that the template is wired for it.
    EXPECT_EQ(ammo->amount, 2);
    EXPECT_GT(go->transform()->position().x, 0);
    EXPECT_EQ(pc->playerAnimator->currentStateName(), "Walk");
    script().Release("<Mouse>/leftButton");
    // Covers the rest of the cooldown and the change of animation. The d key is still down, so the
    // player runs instead of standing idle.
    Frame(8);
    EXPECT_TRUE(In<IdleState>());
    EXPECT_EQ(pc->playerAnimator->currentStateName(), "Run");

    // Out of hearts: the body stays where it fell.
    auto* health = go->GetComponent<PlayerHealth>();
    ASSERT_NE(health, nullptr);
    ASSERT_EQ(pc->playerHealth.get(), go);
    EXPECT_EQ(health->hp(), 5);
    health->AutoKill();
    Vector3 at = go->transform()->position();
    Frame(3);
    // The d key has been held since before the death, so an unchanged position means that the
    // movement itself has stopped.
    EXPECT_EQ(go->transform()->position(), at);
}

TEST_F(PlayerControllerTest, KnockbackNearbySwitchesThePushOn) {
    MakePlayer();
    auto* push = GameObject::Create("Push");
    // Starts inactive, so its active state at the end can come from the call alone.
    push->SetActive(false);
    pc->knockbackObject = push;
    pc->KnockbackNearby();
    EXPECT_TRUE(push->activeSelf());
}


// The scavenger's refill (rounds on picking up experience) may come at any frame: in
// the middle of a reload, at a full magazine, just before fire is let go or pressed.
// However it falls, a player holding fire keeps firing.
TEST_F(PlayerControllerTest, RefillsAtAnyMomentNeverLeaveAHeldGunSilent) {
    PerkSystem::Actions::RefillAmmoAction refill;
    refill.refillAmount = 2;
    // Fire held throughout: refilled at every frame of three magazines and two reloads.
    for (int k = 0; k < 48; ++k) {
        // Each round starts from a new player, so the refill meets an untouched sequence of shots
        // and reloads at frame k.
        Restart();
        PressFire();
        std::string states = Run(k);
        refill.Activate(player);
        // These 30 frames let the extra rounds be used up and the regular rhythm return before the
        // counting starts.
        states += '+' + Run(30);
        const int before = shooter()->shots;
        states += Run(24);  // one magazine and its reload
        // In the regular rhythm a magazine and its reload take 24 frames, so any window of that
        // length holds 3 shots, wherever the refill shifted it.
        EXPECT_EQ(shooter()->shots, before + 3) << "refill at frame " << k << ": " << states;
    }
    // Refilled during the reload, fire let go a few frames later, then pressed again:
    // the reload finishing in between must not carry the player off, and the old
    // order to stop must not end the new round of shooting.
    for (int k = 17; k <= 24; ++k)  // the reload's frames
        for (int release = 0; release < 8; ++release)
            for (int press = 1; press < 8; ++press) {
                // The loops cover 8 × 8 × 7 = 448 combinations of refill, release and second
                // press.
                Restart();
                PressFire();
                std::string states = Run(k);
                ASSERT_TRUE(In<ReloadState>()) << states;
                refill.Activate(player);
                states += '+' + Run(release);
                ReleaseFire();
                states += '^' + Run(press);
                PressFire();
                states += 'v' + Run(8);
                const int before = shooter()->shots;
                states += Run(24);
                // The bound is 2 and not 3 because the second press can fall at different points
                // of a magazine or a reload, so the window is not tied to the regular rhythm.
                EXPECT_GE(shooter()->shots, before + 2)
                    << "refill at " << k << ", release " << release << ", press " << press << ": " << states;
            }
}

TEST_F(PlayerControllerTest, AReloadThatOutlivesItsStateOnlyFillsTheMagazine) {
    data->shotCooldown = 1.0f;  // longer than what is left of the reload
    MakePlayer();
    PressFire();
    std::string states = RunUntil<ReloadState>(60);
    ASSERT_TRUE(In<ReloadState>()) << states;
    Frame(2);
    ammo->GainAmmo(2);  // back to shooting; the reload runs on
    ASSERT_TRUE(In<ShootingState>());
    // Five of the reload's 8 frames have now passed. The 3 that remain are fewer than what is left
    // of the 8-frame cooldown, so the reload ends first.
    Frame(3);
    ReleaseFire();  // the shot fired on the way back is still in its cooldown
    ASSERT_FALSE(gun->shotReady());
    states = RunUntil([this] { return ammo->amount == 3; }, 10);
    ASSERT_EQ(ammo->amount, 3) << "the reload finished and filled the magazine";
    EXPECT_FALSE(gun->shotReady());
    // The finished reload must not choose the next state, because the player has already left the
    // reload state.
    EXPECT_TRUE(In<ShootingState>()) << "the shot's cooldown is waited out all the same: " << states;
    EXPECT_FALSE(barShown());
    while (!gun->shotReady() && states.size() < 20) states += Run(1);
    // The change to idle can come in the frame after the gun is ready, so one more is run.
    states += Run(1);
    EXPECT_EQ(states.back(), 'I') << states;
}

TEST_F(PlayerControllerTest, FirePressedAgainWhileShootingWindsDownShootsOn) {
    // A larger magazine keeps a reload from getting in between the shots. It has to be set before
    // the player is made, since the magazine fills in the first frame.
    data->maxAmmo = 10;
    MakePlayer();
    PressFire();
    Frame(3);
    ASSERT_EQ(shooter()->shots, 1);
    ReleaseFire();
    Frame();
    PressFire();  // within the cooldown the release waits for
    // Four frames reach past the end of the first cooldown, where the earlier release would have
    // ended the shooting had the second press not withdrawn it.
    std::string states = Run(4);
    EXPECT_EQ(states.back(), 'S') << states;
    Frame(6);
    EXPECT_GE(shooter()->shots, 2);

    // A press let go again before the wait ends is just a tap: idle it is.
    ReleaseFire();
    Frame();
    PressFire();
    Frame();
    ReleaseFire();
    // Here the last thing the button did was to go up, so the wait ends in idle again.
    states = Run(6);
    EXPECT_EQ(states.back(), 'I') << states;
}

TEST_F(PlayerControllerTest, FireHeldThroughAPauseShootsOnceTheGameRuns) {
    struct Case {
        const char* what;
        bool releasedDuringPause;
        char after;
    };
    const Case cases[] = {
        {"held through the pause", false, 'S'},
        {"let go before the pause ends", true, 'I'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Pause();
        PressFire();
        Frame(4);
        ASSERT_TRUE(In<IdleState>());
        if (c.releasedDuringPause) ReleaseFire();
        Frame();
        UnPause();
        // No frame runs between the end of the pause and this check, so idle has to look at the
        // fire button as the pause ends.
        EXPECT_EQ(StateLetter(), c.after);
        if (c.after == 'S') {
            Frame(2);
            EXPECT_EQ(shooter()->shots, 1);
        }
    }
}

TEST_F(PlayerControllerTest, APlayerDestroyedInAnyStateLeavesNoListenerBehind) {
    // The pause counter and the action asset outlive every player: a state still
    // listening when its player goes would be called after it is gone.
    struct Case {
        const char* what;
        char state;
    };
    const Case cases[] = {{"idle", 'I'}, {"shooting", 'S'}, {"disabled", 'D'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Runtime::Get().Reset();
        engine::InputSystem::Get().Reset();
        SetUp();
        engine::InputAction* fire = LoadActions()->FindAction("PlayerMap/Fire");
        ASSERT_NE(fire, nullptr);
        // Both counts are taken after SetUp and before the player exists, so what comes on top
        // belongs to the player.
        const int pauseBefore = PauseController::_isPaused.ToggleEvent.GetListenerCount();
        const int fireBefore = fire->performed.GetListenerCount() + fire->canceled.GetListenerCount();
        MakePlayer();
        if (c.state == 'S') PressFire();
        if (c.state == 'D') pc->disableAction.Flip();
        Frame(2);
        ASSERT_EQ(StateLetter(), c.state);
        if (c.state != 'D') {
            // Makes sure that the state did listen to something. Otherwise the equal counts after
            // the destruction would prove nothing.
            EXPECT_GT(PauseController::_isPaused.ToggleEvent.GetListenerCount() + fire->performed.GetListenerCount() +
                          fire->canceled.GetListenerCount(),
                      pauseBefore + fireBefore);
        }

        // Destroys at once, so the counts can be read without another frame.
        engine::Object::DestroyImmediate(player);
        // The controller is gone, so the fixture's pointer to it is cleared and not used again.
        pc = nullptr;
        EXPECT_EQ(PauseController::_isPaused.ToggleEvent.GetListenerCount(), pauseBefore);
        EXPECT_EQ(fire->performed.GetListenerCount() + fire->canceled.GetListenerCount(), fireBefore);
        Pause();  // reaches no state of the gone player
        UnPause();
        // The shooting case still holds the button, so this release sends an event through the
        // shared action after its player is gone.
        ReleaseFire();
        Frame();
    }
}

}  // namespace
}  // namespace kelvane::Player::test
