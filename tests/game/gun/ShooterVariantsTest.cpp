// The shooter variants: reversed, charged (fires on release) and the lock-on salvo.
#include <gtest/gtest.h>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/CountedSound.h"
#include "game/gun/GunScene.h"
#include "player/ChargedShooter.h"
#include "player/PlayerController.h"
#include "player/SalvoShooter.h"
#include "player/ShooterReverse.h"

using namespace kelvane;
using namespace kelvane::testing;
using engine::Vector3;

namespace {

class ShooterVariantsTest : public GunScene {
protected:
    // The cooldown becomes 0.25 / 1001, less than any frame used here, so one frame counts it down
    // and the next fires. Tests can then count cycles as pairs of frames.
    void FireEverySecondFrame() { Stat(StatType::FireRate).AddMultiplierBonus(1000.0f); }
    /// Counts the gun's OnShoot and spends one round for each, as the scene binding does.
    void SpendOnShoot() {
        gun->OnShoot.AddListener(engine::Delegate<>(&onShoot, [this] {
            ++onShoot;
            ammo->UseAmmo(1);
        }));
    }
    int onShoot = 0;
};

TEST_F(ShooterVariantsTest, ReversedShooterFiresAwayFromTheAim) {
    data->model = Model<Player::ShooterReverse>("ReverseModel");
    data->numOfProjectiles = 3;
    data->spread = 20;
    Load();
    gun->StartShooting();
    Frames(2);
    ASSERT_EQ(shots.size(), 3u);
    // Straight back can come out of atan2 as 180 or -180, depending on the sign of a tiny y, so
    // only the size of the angle is compared.
    EXPECT_NEAR(std::abs(shots[1].angle()), 180.0f, 1e-3f);
    // The outer bullets of a 20 degree fan of three are 10 degrees off the middle, so the backward
    // speed is 20 * cos(10), about 19.7. The whole fan is reversed, not just its centre.
    EXPECT_NEAR(shots[0].velocity.x, -20.0f * std::cos(10.0f * engine::Mathf::Deg2Rad), 1e-3f);
}

class ChargedTest : public ShooterVariantsTest {
protected:
    void SetUp() override {
        ShooterVariantsTest::SetUp();
        // The model is set up in the template scene before Load, so the copy the gun makes carries
        // the charge limit, the glow and the full-charge object.
        engine::GameObject* model = Model<Player::ChargedShooter>("ChargedModel");
        engine::GameObject* muzzle = model->transform()->GetChild(0)->gameObject();
        engine::GameObject* glow = engine::GameObject::Create("ChargeGlow", engine::Runtime::Get().templateScene());
        glow->transform()->SetParent(muzzle->transform(), false);
        engine::GameObject* full = engine::GameObject::Create("FullCharge", engine::Runtime::Get().templateScene());
        full->transform()->SetParent(muzzle->transform(), false);
        full->SetActive(false);
        auto* charged = muzzle->GetComponent<Player::ChargedShooter>();
        charged->maxCharge = 3;
        charged->chargeUpSprite = glow->transform();
        charged->maxChargeAnimationObj = full;
        data->model = model;
        data->piercing = 1;
        Load();
        FireEverySecondFrame();
        SpendOnShoot();
        // Taken from the loaded gun, because the component configured above belongs to the
        // template and is not the one that fires.
        shooter = gun->shooters[0]->GetComponent<Player::ChargedShooter>();
    }
    /// Holds fire for the given number of cycles.
    void Hold(int cycles) {
        gun->StartShooting();
        Frames(2 * cycles);
    }
    Player::ChargedShooter* shooter = nullptr;
};

TEST_F(ChargedTest, ChargingFiresNothingAndShowsTheCharge) {
    // The glow scales with charge / maxCharge. Five cycles give charges 0, 1, 2, 3 and 3, so the
    // last two values are both full size.
    const float expectedScale[] = {0.0f, 1.0f / 3, 2.0f / 3, 1.0f, 1.0f};
    gun->StartShooting();
    // This extra frame moves the checks to the frame after each cycle: the cycles run on frames 2,
    // 4, 6 and so on, and the checks come after frames 3, 5 and 7.
    Frame();
    for (int cycle = 0; cycle < 5; ++cycle) {
        Frames(2);
        EXPECT_EQ(shooter->_charge, std::min(cycle, 3));
        EXPECT_NEAR(shooter->chargeUpSprite->localScale().x, expectedScale[cycle], 1e-6f);
        EXPECT_EQ(shooter->maxChargeAnimationObj->activeSelf(), cycle >= 3);
    }
    EXPECT_TRUE(shots.empty());
    // Rounds are spent through OnShoot, so charging must not raise it or the magazine would drain
    // before anything is fired.
    EXPECT_EQ(onShoot, 0);
    EXPECT_EQ(ammo->amount, 10);
}

TEST_F(ChargedTest, ReleaseFiresWithTheChargeApplied) {
    // The charge is one less than the number of cycles, up to 3. Each step adds half the base
    // damage and a quarter of the size: charge 1 gives 15 and 1.25, charge 3 gives 25 and 1.75.
    // Piercing rises by one at charge 1 and jumps to 1000 at full charge. Seven cycles give the
    // same as four because the charge is capped.
    struct Case {
        int cycles;
        int32_t damage;
        float size;
        int32_t piercing;
    };
    // One cycle is charge 0: the plain shot.
    for (const Case& c : {Case{1, 10, 1.0f, 1}, Case{2, 15, 1.25f, 2}, Case{4, 25, 1.75f, 1000}, Case{7, 25, 1.75f, 1000}}) {
        // All cases share one scene, so the shot list, the counter and the magazine are reset to
        // make the totals below hold for one release.
        shots.clear();
        onShoot = 0;
        ammo->Reload();
        Hold(c.cycles);
        ASSERT_TRUE(shots.empty());
        // The shot leaves inside this call; no frame is stepped before the checks.
        gun->StopShooting();
        ASSERT_EQ(shots.size(), 1u) << c.cycles;
        EXPECT_EQ(shots[0].damage, c.damage) << c.cycles;
        EXPECT_NEAR(shots[0].size, c.size, 1e-6f) << c.cycles;
        EXPECT_EQ(shots[0].piercing, c.piercing) << c.cycles;
        // The base shot and the release itself.
        EXPECT_EQ(onShoot, 2);
        // Two OnShoot calls spend two of the ten rounds on a single bullet.
        EXPECT_EQ(ammo->amount, 8);
        // -1 means not charging, which is different from 0, the charge after one cycle.
        EXPECT_EQ(shooter->_charge, -1);
        EXPECT_EQ(shooter->chargeUpSprite->localScale().x, 0.0f);
        EXPECT_FALSE(shooter->maxChargeAnimationObj->activeSelf());
        Frames(4);  // let the cooldown run out before the next press
    }
}

TEST_F(ChargedTest, ReleaseBeforeTheFirstCycleFiresNothingAndIsNotHeard) {
    CountedSound gunshot("TestGunshot");
    data->gunshotSFX = &gunshot.effect;
    auto heard = [&] { return gunshot.heard(); };

    Hold(1);
    EXPECT_EQ(heard(), 0);  // charging makes no gunshot
    gun->StopShooting();
    // One completed cycle is enough for the release to fire, which sets the baseline for the
    // second press.
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(heard(), 1);
    // Pressed again while the cooldown runs: no cycle happens before the release.
    gun->StartShooting();
    Frame();
    ASSERT_TRUE(gun->isShooting);
    // Forcing a long cooldown makes sure that no cycle can run before the release, whatever was
    // left on the timer. The charge then stays at -1 and the release has nothing to fire.
    gun->_shotTimer = 1.0f;
    gun->StopShooting();
    EXPECT_EQ(shots.size(), 1u);
    EXPECT_EQ(shooter->_charge, -1);
    EXPECT_EQ(heard(), 1);
    data->gunshotSFX = nullptr;
}

class SalvoTest : public ShooterVariantsTest {
protected:
    void SetUp() override {
        ShooterVariantsTest::SetUp();
        controller = player->AddComponent<Player::PlayerController>();
        controller->stats = stats;
        controller->gun = gun;
        controller->ammo = ammo;
        // The gun and the controller refer to each other, and this scene is built in code, so both
        // directions are wired by hand before the gun is loaded.
        gun->player = controller;

        indicator = engine::GameObject::Create("LockMarker", engine::Runtime::Get().templateScene());
        engine::GameObject* model = Model<Player::SalvoShooter>("SalvoModel");
        auto* salvo = model->transform()->GetChild(0)->gameObject()->GetComponent<Player::SalvoShooter>();
        // Matches the one unit that Walk moves per step, so a step earns one lock as long as a
        // target and a round are available.
        salvo->distanceToLockOn = 1.0f;
        salvo->targetIndicatorPrefab = indicator;
        data->model = model;

        // Along the x axis from the shooter (at x 0.5): a passive one nearest, four in
        // range, one beyond it.
        passive = Enemy("Passive", 1.5f, "EnemyPassive");
        // Created out of distance order, so a lock order of 2.5, 3.5, 4.5, 5.5 can only come from
        // sorting by distance. Index 3 is the enemy at 3.5.
        for (float x : {4.5f, 2.5f, 5.5f, 3.5f}) enemies.push_back(Enemy("Enemy", x, "Enemy"));
        Enemy("Far", 20.0f, "Enemy");
        // The positions were set on the transforms, and this passes them on to the physics side
        // before the first search for targets.
        engine::Physics2D::SyncTransforms();
        Load();
        SpendOnShoot();
        shooter = gun->shooters[0]->GetComponent<Player::SalvoShooter>();
    }
    // All of them share one layer and one collider size, so only the tag sets the passive one
    // apart from the others.
    engine::GameObject* Enemy(const std::string& name, float x, const std::string& tag) {
        engine::GameObject* e = engine::GameObject::Create(name);
        e->tag = tag;
        e->layer = TagLayerUtil::Enemy;
        e->transform()->SetPosition({x, 0, 0});
        e->AddComponent<engine::CircleCollider2D>()->radius = 0.3f;
        return e;
    }
    /// Walks the player one unit up or back, one step per frame.
    void Walk(int steps) {
        for (int i = 0; i < steps; ++i) {
            const Vector3 p = player->transform()->position();
            // Stepping between y 0 and y 1 adds up walking distance while the player stays beside
            // the row of enemies. An odd number of steps from the start leaves the player at y 1.
            player->transform()->SetPosition({p.x, p.y > 0.5f ? 0.0f : 1.0f, 0});
            Frame();
        }
    }
    std::vector<float> TargetXs() const {
        std::vector<float> xs;
        for (auto& t : shooter->_targets) xs.push_back(t->position().x);
        return xs;
    }
    Player::PlayerController* controller = nullptr;
    Player::SalvoShooter* shooter = nullptr;
    engine::GameObject* indicator = nullptr;
    engine::GameObject* passive = nullptr;
    std::vector<engine::GameObject*> enemies;
};

TEST_F(SalvoTest, WalkingLocksTheNearestEnemiesOnePerStretch) {
    // Ten rounds are more than the four enemies in range, so the magazine does not limit the locks
    // here.
    ammo->amount = 10;
    Walk(1);
    EXPECT_EQ(TargetXs(), (std::vector<float>{2.5f}));
    // Six steps in total would earn six locks, but only four enemies qualify, so the last two
    // steps add nothing and no target is taken twice.
    Walk(5);
    // The passive one is never taken, the far one is out of range.
    EXPECT_EQ(TargetXs(), (std::vector<float>{2.5f, 3.5f, 4.5f, 5.5f}));
    ASSERT_EQ(shooter->_indicators.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        engine::GameObject* marker = shooter->_indicators[i].get();
        ASSERT_NE(marker, nullptr);
        EXPECT_TRUE(marker->activeSelf());
        // Markers and targets are parallel lists: the marker at an index sits on the target at the
        // same index.
        EXPECT_EQ(marker->transform()->position().x, shooter->_targets[i]->position().x);
    }
    // A target that goes away loses its lock and its marker.
    engine::GameObject* marker = shooter->_indicators[1].get();
    enemies[3]->SetActive(false);  // at 3.5
    Frame();
    EXPECT_EQ(TargetXs(), (std::vector<float>{2.5f, 4.5f, 5.5f}));
    EXPECT_FALSE(marker->activeSelf());
}

TEST_F(SalvoTest, NeverHoldsMoreLocksThanRoundsLeft) {
    ammo->amount = 3;
    // Eight steps and four enemies in range would allow a fourth lock, so the three rounds are
    // what stops it.
    Walk(8);
    EXPECT_EQ(shooter->_targets.size(), 3u);
}

TEST_F(SalvoTest, SalvoFiresAtEachTargetWithOneRecipeThatAddsUpTweaks) {
    ammo->amount = 10;
    Walk(3);
    ASSERT_EQ(shooter->_targets.size(), 3u);
    const ProjectileRecipe* seen = nullptr;
    bool sameRecipe = true;
    Observer tweak(Player::Shooter::TweakProjectileRecipe, [&](engine::Object*, NotificationArg arg) {
        auto* r = arg.As<ProjectileRecipe>();
        // The address is compared from shot to shot. One recipe serves the whole salvo, unlike the
        // plain shooter, where each shot starts from a fresh one.
        if (seen && r != seen) sameRecipe = false;
        seen = r;
        r->damage += 1;
    });
    FireEverySecondFrame();
    gun->StartShooting();
    Frames(2);
    // The first shot goes at once; the markers are gone.
    ASSERT_EQ(shots.size(), 1u);
    for (auto& m : shooter->_indicators) EXPECT_FALSE(m && m->activeSelf());
    // Thirty frames are half a second, ample for the two remaining shots. The gun also keeps
    // cycling while fire is held, so the count of three shows that no target is fired at twice.
    Frames(30);  // 0.05 s between shots
    gun->StopShooting();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_TRUE(sameRecipe);
    const float expectedX[] = {2.5f, 3.5f, 4.5f};
    for (size_t i = 0; i < 3; ++i) {
        // From the shooter straight at the target as locked (the player stood at y 1).
        const Vector3 from = shots[i].position;
        const float angle = std::atan2(0.0f - from.y, expectedX[i] - from.x) * 57.29578f;
        EXPECT_NEAR(shots[i].angle(), angle, 1e-3f) << i;
        // The tweak adds 1 to the shared recipe before each shot, so the damage climbs through 11,
        // 12 and 13.
        EXPECT_EQ(shots[i].damage, 11 + static_cast<int32_t>(i));
    }
    EXPECT_TRUE(shooter->_targets.empty());
}

TEST_F(SalvoTest, SalvoSkipsTargetsOnceTheMagazineIsEmpty) {
    ammo->amount = 3;
    Walk(3);
    ASSERT_EQ(shooter->_targets.size(), 3u);
    // Lowered after the three locks were taken, so there are more targets than rounds. Each shot
    // spends a round through OnShoot, and nothing is left for the third.
    ammo->amount = 2;
    gun->StartShooting();
    Frames(40);
    gun->StopShooting();
    EXPECT_EQ(shots.size(), 2u);
    EXPECT_EQ(ammo->amount, 0);
}

}  // namespace
