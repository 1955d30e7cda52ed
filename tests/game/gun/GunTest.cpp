// The gun: properties and recipes from gun data and stats, the firing cycle, fans,
// notifications and model loading.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "combat/Health.h"
#include "enemies/ai/AIComponent.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/CountedSound.h"
#include "game/gun/GunScene.h"
#include "player/ShootingCursor.h"

using namespace kelvane;
using namespace kelvane::testing;
using engine::Vector2;

namespace {

class GunTest : public GunScene {
protected:
    /// Frames (counted from 1 after StartShooting) on which a cycle fired.
    std::vector<int> FiringFrames(int frames, float dt) {
        // The held fire is left on when this returns, so a caller that needs the trigger up must
        // call StopShooting itself.
        std::vector<int> fired;
        gun->StartShooting();
        for (int f = 1; f <= frames; ++f) {
            // Comparing the shot count on both sides of one step makes a fan count as a single
            // firing frame, however many bullets it adds.
            const size_t before = shots.size();
            Frame(dt);
            if (shots.size() > before) fired.push_back(f);
        }
        return fired;
    }
};

// Each case pairs a stat change with the getter it should move, so one loop can check them against
// the fixture's base values: cooldown 0.25, reload 1.0, damage 10, magazine 10, one projectile and
// no spread.
TEST_F(GunTest, PropertiesGrowAndShrinkWithTheStats) {
    struct Case {
        const char* what;
        std::function<void(GunTest&)> change;
        std::function<float(const Player::Gun&)> read;
        float expected;
    };
    // Rates divide the time: 0.25 / 2 gives 0.125 and 1.0 / 1.25 gives 0.8. Counts are cut to
    // whole numbers after the multiplier, so 1 * 1.9 gives 1 projectile and 10 * 1.35 = 13.5 gives
    // 13 rounds. The reductions act as factors, and 10 * 0.05 = 0.5 would be cut to 0 without the
    // floor of one.
    const std::vector<Case> cases = {
        {"+100% fire rate halves the cooldown", [](GunTest& t) { t.Stat(StatType::FireRate).AddMultiplierBonus(1.0f); },
         [](const Player::Gun& g) { return g.shotCooldown(); }, 0.125f},
        {"+25% reload rate", [](GunTest& t) { t.Stat(StatType::ReloadRate).AddMultiplierBonus(0.25f); },
         [](const Player::Gun& g) { return g.reloadDuration(); }, 0.8f},
        {"flat then multiplier damage",
         [](GunTest& t) {
             // The flat bonus goes in before the multiplier: (10 + 5) * 1.5 = 22.5. Multiplying
             // first would give 10 * 1.5 + 5 = 20, so the expected value tells the two orders
             // apart.
             t.Stat(StatType::BulletDamage).AddFlatBonus(5);
             t.Stat(StatType::BulletDamage).AddMultiplierBonus(0.5f);
         },
         [](const Player::Gun& g) { return g.damage(); }, 22.5f},
        {"projectiles truncate toward zero", [](GunTest& t) { t.Stat(StatType::Projectiles).AddMultiplierBonus(0.9f); },
         [](const Player::Gun& g) { return static_cast<float>(g.numOfProjectiles()); }, 1.0f},
        {"flat projectiles", [](GunTest& t) { t.Stat(StatType::Projectiles).AddFlatBonus(2); },
         [](const Player::Gun& g) { return static_cast<float>(g.numOfProjectiles()); }, 3.0f},
        {"projectiles never below one", [](GunTest& t) { t.Stat(StatType::Projectiles).AddMultiplierReduction(0.5f); },
         [](const Player::Gun& g) { return static_cast<float>(g.numOfProjectiles()); }, 1.0f},
        {"magazine truncates", [](GunTest& t) { t.Stat(StatType::MaxAmmo).AddMultiplierBonus(0.35f); },
         [](const Player::Gun& g) { return static_cast<float>(g.maxAmmo()); }, 13.0f},
        {"magazine never below one", [](GunTest& t) { t.Stat(StatType::MaxAmmo).AddMultiplierReduction(0.05f); },
         [](const Player::Gun& g) { return static_cast<float>(g.maxAmmo()); }, 1.0f},
        {"flat spread", [](GunTest& t) { t.Stat(StatType::Spread).AddFlatBonus(3); },
         [](const Player::Gun& g) { return g.spread(); }, 3.0f},
    };
    for (const Case& c : cases) {
        // The framework has already run SetUp once, so the scene is torn down before it is built
        // again. Without a fresh scene per case the bonuses would pile up on the same stats.
        TearDown();
        SetUp();
        Load();
        // The change comes after Load, so a getter that returned a value stored at load time would
        // fail here.
        c.change(*this);
        EXPECT_NEAR(c.read(*gun), c.expected, 1e-5f) << c.what;
    }
}

// Checks the recipe by itself, without firing. The base values come from the gun data and each
// stat is given its own bonus, so a stat wired to the wrong field shows up as a wrong number.
TEST_F(GunTest, RecipeCarriesGunDataThroughTheStats) {
    data->bounce = 1;
    data->piercing = 1;
    Load();
    Stat(StatType::BulletDamage).AddMultiplierBonus(0.5f);
    Stat(StatType::SummonDamage).AddMultiplierBonus(1.0f);  // ignored: not a summon gun
    Stat(StatType::ProjectileSpeed).AddMultiplierBonus(0.5f);
    Stat(StatType::ProjectileSize).AddMultiplierBonus(0.2f);
    Stat(StatType::Knockback).AddFlatBonus(1);
    Stat(StatType::Bounce).AddFlatBonus(-3);
    Stat(StatType::Piercing).AddMultiplierBonus(0.99f);
    ProjectileRecipe r = gun->GetProjectileRecipe();
    EXPECT_EQ(r.objectPoolTag, "TestBullet");
    // 10 * 1.5. If the summon bonus were applied to an ordinary gun as well, this would read 30.
    EXPECT_FLOAT_EQ(r.damage, 15.0f);
    EXPECT_FLOAT_EQ(r.projectileSpeed, 30.0f);
    EXPECT_FLOAT_EQ(r.size, 1.2f);
    EXPECT_FLOAT_EQ(r.knockback, 3.0f);
    EXPECT_EQ(r.bounce, 0);    // -2 clamped
    EXPECT_EQ(r.piercing, 1);  // 1.99 truncated
    EXPECT_EQ(r.owner.get(), player);

    // The flag is flipped without loading again, so the recipe has to be worked out anew on each
    // call. Both damage bonuses now apply: 10 * 1.5 * 2 = 30.
    data->isSummonGun = true;
    EXPECT_FLOAT_EQ(gun->GetProjectileRecipe().damage, 30.0f);
}

TEST_F(GunTest, AFrameEitherCountsDownOrFires) {
    Load();
    Stat(StatType::FireRate).AddMultiplierBonus(1.0f);  // 0.125 s
    // The first frame after the press fires nothing and the second fires. A 0.125 s cooldown then
    // takes two frames of 1/16 s to count down, and the shot needs a frame of its own, which gives
    // a period of three. Steps of 1/16 are exact in binary, so the timer reaches zero without
    // rounding error.
    EXPECT_EQ(FiringFrames(12, 1.0f / 16), (std::vector<int>{2, 5, 8, 11}));
    EXPECT_EQ(shots.size(), 4u);
}

TEST_F(GunTest, AFrameLongerThanTheCooldownFiresEverySecondFrame) {
    Load();
    Stat(StatType::FireRate).AddMultiplierBonus(1.0f);
    // One 0.2 s frame more than uses up the 0.125 s cooldown, but the surplus is not carried over
    // and the counting frame does not fire. The period therefore cannot drop below two frames.
    EXPECT_EQ(FiringFrames(9, 0.2f), (std::vector<int>{2, 4, 6, 8}));
}

TEST_F(GunTest, SummonGunCooldownAlsoFollowsSummonAttackSpeed) {
    data->isSummonGun = true;
    Load();
    Stat(StatType::FireRate).AddMultiplierBonus(1.0f);           // 0.25 -> 0.125
    Stat(StatType::SummonAttackSpeed).AddMultiplierBonus(1.0f);  // -> 0.0625
    // At 0.0625 s the cooldown lasts exactly one 1/16 s frame, so shots come every second frame.
    // With the fire rate bonus alone it would last two frames and the list would start 2, 5, 8.
    EXPECT_EQ(FiringFrames(8, 1.0f / 16), (std::vector<int>{2, 4, 6, 8}));
}

TEST_F(GunTest, RepressingFireCannotBeatTheCooldown) {
    Load();  // 0.25 s
    gun->StartShooting();
    Frames(2, 1.0f / 16);
    ASSERT_EQ(shots.size(), 1u);
    gun->StopShooting();
    EXPECT_FALSE(gun->isShooting);
    // The shot on frame 2 started a 0.25 s cooldown, which is four frames of 1/16 s. Neither the
    // release nor the new press clears it, so frames 1 to 4 count down and frame 5 fires. A
    // cleared timer would have fired on frame 2.
    EXPECT_EQ(FiringFrames(6, 1.0f / 16), (std::vector<int>{5}));
}

TEST_F(GunTest, TheGunshotIsHeardOncePerCycleAndNotOnRelease) {
    CountedSound gunshot("TestGunshot");
    // The gun data is a fixture member and outlives this local sound, so the pointer is set back
    // to null at the end of the test.
    data->gunshotSFX = &gunshot.effect;
    auto heard = [&] { return gunshot.heard(); };

    Load();
    gun->StartShooting();
    for (int f = 1; f <= 12; ++f) {
        Frame(1.0f / 16);
        // Comparing the running totals on each frame also catches a sound that comes early or
        // late, which a single check at the end would miss.
        EXPECT_EQ(heard(), static_cast<int>(shots.size())) << "frame " << f;
    }
    // A 0.25 s cooldown is four counting frames plus the firing one, so the cycles fall on frames
    // 2, 7 and 12.
    ASSERT_EQ(shots.size(), 3u);
    // The release of a gun that fires while held is not a shot.
    gun->StopShooting();
    EXPECT_EQ(shots.size(), 3u);
    EXPECT_EQ(heard(), 3);
    data->gunshotSFX = nullptr;
}

TEST_F(GunTest, PressAndReleaseWithinAFrameLeavesTheGunIdle) {
    Load();
    // No frame runs between the two calls, so the release has to cancel a press that has not led
    // to a cycle yet. Ten frames are well past the second one, on which a held trigger would have
    // fired.
    gun->StartShooting();
    gun->StopShooting();
    Frames(10);
    EXPECT_FALSE(gun->isShooting);
    EXPECT_TRUE(shots.empty());
}

TEST_F(GunTest, NothingHappensWhilePaused) {
    Load();
    gun->StartShooting();
    Frames(2, 1.0f / 16);
    ASSERT_EQ(shots.size(), 1u);
    // Saved just after a shot, while the cooldown is still running. A timer that kept counting
    // during the pause would therefore differ from this value.
    const float timer = gun->_shotTimer;
    // The pause flag is static and not part of this scene, so this Flip is matched by the UnFlip
    // below.
    PauseController::_isPaused.Flip();
    // Twenty frames are 1.25 s, five full cooldowns, so a gun that ignored the pause would have
    // fired again.
    Frames(20, 1.0f / 16);
    EXPECT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ(gun->_shotTimer, timer);
    PauseController::_isPaused.UnFlip();
    // The trigger is still held and the whole 0.25 s is left: four frames count down and the fifth
    // fires. No new press is needed after the pause.
    Frames(5, 1.0f / 16);
    EXPECT_EQ(shots.size(), 2u);
}

// The angles are in firing order, from the lowest to the highest, in degrees around the aim
// direction.
struct FanCase {
    int32_t count;
    float spread;
    std::vector<float> angles;
};

TEST_F(GunTest, FansCoverTheSpreadAndAtLeastFiveDegrees) {
    // A lone projectile ignores the spread and flies straight. Otherwise the fan is centred on the
    // aim and split into count - 1 equal steps: 5 projectiles over 40 degrees are 10 apart, from
    // -20 to 20. Three projectiles with a spread of 2 are widened to 5 degrees in total, 2.5
    // apart.
    const std::vector<FanCase> cases = {
        {1, 30, {0}},
        {2, 10, {-5, 5}},
        {3, 2, {-2.5f, 0, 2.5f}},
        {5, 40, {-20, -10, 0, 10, 20}},
    };
    for (const FanCase& c : cases) {
        TearDown();
        SetUp();
        // SetUp replaces the gun data, so the case's values can only be written after it.
        data->numOfProjectiles = c.count;
        data->spread = c.spread;
        Load();
        gun->StartShooting();
        Frames(2);
        // This has to stop the test on a mismatch, because the loop below uses the same index for
        // the shots and the expected angles.
        ASSERT_EQ(shots.size(), c.angles.size()) << c.count;
        for (size_t i = 0; i < shots.size(); ++i) {
            EXPECT_NEAR(shots[i].angle(), c.angles[i], 1e-3f) << c.count << " projectiles, #" << i;
            EXPECT_NEAR(shots[i].velocity.magnitude(), 20.0f, 1e-4f);
            // From the shooter, half a unit in front of the gun.
            EXPECT_NEAR(shots[i].position.x, 0.5f, 1e-5f);
        }
    }
}

TEST_F(GunTest, EachCycleTurnsWithinHalfTheInaccuracyEachWay) {
    data->inaccuracy = 10;
    data->numOfProjectiles = 3;
    data->spread = 20;
    Load();
    // The cooldown shrinks to 0.25 / 101, far below one frame, so the gun fires every second
    // frame. The 81 frames hold 40 cycles, on frames 2 to 80, and 40 cycles of 3 bullets make 120
    // shots.
    Stat(StatType::FireRate).AddMultiplierBonus(100.0f);
    gun->StartShooting();
    Frames(81);
    ASSERT_EQ(shots.size(), 120u);
    float lo = 1e9f, hi = -1e9f;
    // Shots are stored in firing order, so each group of three is one cycle and its middle bullet
    // shows how far that cycle was turned. An inaccuracy of 10 allows 5 degrees either way.
    for (size_t i = 0; i < shots.size(); i += 3) {
        const float middle = shots[i + 1].angle();
        EXPECT_LE(std::abs(middle), 5.0f + 1e-3f);
        // The fan turns as one.
        EXPECT_NEAR(shots[i].angle(), middle - 10.0f, 1e-3f);
        EXPECT_NEAR(shots[i + 2].angle(), middle + 10.0f, 1e-3f);
        lo = std::min(lo, middle);
        hi = std::max(hi, middle);
    }
    // The upper limit alone would also pass if the gun never turned. Over 40 cycles with the
    // fixture's fixed seed, the turns must go past 3 degrees on both sides.
    EXPECT_LT(lo, -3.0f);
    EXPECT_GT(hi, 3.0f);
}

TEST_F(GunTest, EveryShooterGetsAFreshRecipeAndItsTweaks) {
    data->model = Model<Player::Shooter>("TwinModel", {{0.5f, 0.2f, 0}, {0.5f, -0.2f, 0}});
    Load();
    std::vector<std::string> order;
    // Registered after Load, so the log holds only what the firing cycle posts.
    Observer shoot(Player::Gun::ShootEvent, [&](engine::Object* sender, NotificationArg arg) {
        EXPECT_EQ(sender, gun);
        ASSERT_NE(arg.As<ProjectileRecipe>(), nullptr);
        // The check runs before any tweak. The second shooter must see 10 again, which fails if it
        // is handed the recipe that the first shooter's tweak already raised to 15.
        EXPECT_FLOAT_EQ(arg.As<ProjectileRecipe>()->damage, 10.0f);
        order.push_back("shoot");
    });
    Observer tweak(Player::Shooter::TweakProjectileRecipe, [&](engine::Object* sender, NotificationArg arg) {
        EXPECT_NE(dynamic_cast<Player::Shooter*>(sender), nullptr);
        // The argument points at the live recipe, so the change reaches the bullet that is about
        // to be made from it.
        arg.As<ProjectileRecipe>()->damage += 5;
        order.push_back("tweak");
    });
    Observer shot(Player::Shooter::BulletShotEvent, [&](engine::Object*, NotificationArg) { order.push_back("shot"); });
    int onShoot = 0;
    gun->OnShoot.AddListener(engine::Delegate<>(&onShoot, [&] { ++onShoot; }));

    gun->StartShooting();
    Frames(2);
    // The first shooter runs all three steps before the second one starts. The tweak has to fall
    // between the shoot post and the bullet, or it could no longer change the damage.
    EXPECT_EQ(order, (std::vector<std::string>{"shoot", "tweak", "shot", "shoot", "tweak", "shot"}));
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_NE(shots[0].shooter, shots[1].shooter);
    EXPECT_EQ(shots[0].damage, 15);
    EXPECT_EQ(shots[1].damage, 15);
    // OnShoot is raised once per shooter, not once per cycle.
    EXPECT_EQ(onShoot, 2);
}

TEST_F(GunTest, AimsAtTheCursorsWorldPoint) {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
    engine::GameObject* cursor = engine::GameObject::Create("Cursor");
    cursor->AddComponent<Player::ShootingCursor>();
    engine::GameObject* enemy = engine::GameObject::Create("Enemy");
    enemy->tag = "Enemy";
    // From the gun at the origin, the direction to (3, 4) is atan2(4, 3), about 53.13 degrees.
    // Measured from the shooter at x 0.5 it would be about 58, well outside the half degree
    // allowed below.
    enemy->transform()->SetPosition({3, 4, 0});
    enemy->AddComponent<Health>();
    enemy->AddComponent<MoveComponent2D>();
    enemy->AddComponent<AIComponent>();
    Load();
    gun->StartShooting();
    Frames(2);
    ASSERT_EQ(shots.size(), 1u);
    // From the gun's position, not the shooter's.
    EXPECT_NEAR(shots[0].angle(), 53.13f, 0.5f);
}

TEST_F(GunTest, LoadingReplacesTheModelAndRegistersTheBullet) {
    engine::GameObject* model = Model<Player::Shooter>("AnimatedModel");
    // The extra child gives the gun one animator and one sprite to collect, so the lists can be
    // checked both when filled and after the next load.
    engine::GameObject* body = engine::GameObject::Create("Body", engine::Runtime::Get().templateScene());
    body->transform()->SetParent(model->transform(), false);
    body->AddComponent<engine::Animator>();
    body->AddComponent<engine::SpriteRenderer>();
    data->model = model;
    gun->defaultGun = data.get();
    gun->LoadGun(nullptr);  // falls back to the default gun
    Frame();
    ASSERT_EQ(gun->gunData, data.get());
    ASSERT_EQ(gun->shooters.size(), 1u);
    ASSERT_EQ(gun->gunAnimators.size(), 1u);
    ASSERT_EQ(gun->gunSprites.size(), 1u);
    // The reference reads as null once its object is destroyed, which is how the removal of the
    // old model is detected later.
    engine::Ref<engine::GameObject> first = gun->gunObj;
    ASSERT_NE(first.get(), nullptr);
    EXPECT_EQ(first->transform()->parent(), gun->transform());
    gun->SetVisible(false);
    EXPECT_FALSE(gun->gunSprites[0]->enabled());
    Player::Shooter* oldShooter = gun->shooters[0].get();

    // A second gun with its own bullet: the old model goes, the new bullet gets 5000 copies.
    engine::GameObject* slug = engine::GameObject::Create("TestSlug", engine::Runtime::Get().templateScene());
    slug->AddComponent<Projectile>();
    Player::GunData other;
    other.name = "Other";
    other.model = Model<Player::Shooter>("OtherModel", {{0.5f, 0, 0}, {0.5f, 0.3f, 0}});
    other.bullet = slug;
    gun->LoadGun(&other);
    // Checked before the next frame, while the old model still exists: its destruction only
    // completes during that frame, and the raw pointer must not be used afterwards. The listener
    // has to be gone as soon as the load returns.
    EXPECT_EQ(oldShooter->onShoot.GetListenerCount(), 0);
    Frame();
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(gun->shooters.size(), 2u);
    // The second model has no animator, so an entry left here would belong to the destroyed one.
    EXPECT_TRUE(gun->gunAnimators.empty());
    EXPECT_EQ(pool->GetAllPooledObjects("TestSlug").size(), 5000u);
    for (auto& s : gun->shooters) EXPECT_EQ(s->onShoot.GetListenerCount(), 1);

    // An added shooter fires every cycle but does not raise the gun's OnShoot.
    engine::GameObject* extra = engine::GameObject::Create("Extra");
    auto* added = extra->AddComponent<Player::Shooter>();
    gun->AddShooter(added);
    EXPECT_EQ(gun->shooters.size(), 3u);
    EXPECT_EQ(added->onShoot.GetListenerCount(), 0);
}

TEST_F(GunTest, NoGunDataAndNoDefaultIsLoggedAndSkipped) {
    ExpectLoggedErrors();
    engine::LogCapture log;
    // The fixture sets no default gun, so a null argument leaves nothing to fall back on.
    gun->LoadGun(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no gun data to load"));
    EXPECT_EQ(gun->gunData, nullptr);
    gun->StartShooting();
    // A loaded gun would fire on the second frame, so three frames are enough to show that the
    // press does nothing.
    Frames(3);
    EXPECT_TRUE(shots.empty());
}

}  // namespace
