// The player's buffs in the battle scene: damage buffs on real hits, the buffs that
// change projectiles on real kills and bounces, the ammunition buffs on the player's own
// magazine, and the timed stat buffs with their stacking and refresh rules.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "buffs/Buff.h"
#include "buffs/BuffPlayerStats.h"
#include "buffs/Buffs.h"
#include "combat/Health.h"
#include "combat/Projectile.h"
#include "combat/ProjectileFactory.h"
#include "combat/elements/CurseSystem.h"
#include "combat/elements/FreezeSystem.h"
#include "core/NotificationExtensions.h"
#include "enemies/ai/AIComponent.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/Camera.h"
#include "frontend/localization/LocalizationSystem.h"
#include "perks/actions/GunActions.h"
#include "player/Ammo.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/PlayerController.h"
#include "player/PlayerHealth.h"
#include "stats/FloatExtensions.h"
#include "stats/StatsHolder.h"
#include "game/CountedSound.h"
#include "testkit/game/BattleTest.h"

namespace kelvane::Buffs::testing {
namespace {

using engine::GameObject;

// Runs buffs inside the loaded battle scene and checks what they do to enemy health, rounds,
// ammunition and stats. SetUp brings the scene to the fight and finds the player's PlayerBuffs;
// Attach then keeps a buff alive in owned while PlayerBuffs holds only its raw pointer. A buff
// must therefore leave that list no later than its destruction, which DetachAll and TearDown see
// to. The table tests run all their cases in one scene, so each case undoes its changes before the
// next. Frames and Seconds move time in fixed steps, which makes the durations in the tests exact
// to a frame.
class BuffsSceneTest : public kelvane::testkit::BattleTest {
public:
    void SetUp() override {
        BattleTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the scene would be loaded on a broken base.
        if (HasFatalFailure()) return;
        engine::Camera::SetScreenSize(1280, 720);
        LocalizationSystem::Init();
        LoadScene("scenes/Battle.json");
        kelvane::testkit::ReachTheFight(kDt);
        player = Player::PlayerController::Instance.get();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(player->playerBuffs.get(), nullptr) << "the player template places its buffs";
        buffs = player->playerBuffs->GetComponent<PlayerBuffs>();
        ASSERT_NE(buffs, nullptr);
        // The battle goes on while the tests step frames. Invincibility keeps enemy hits from
        // changing the hearts that some damage cases count on.
        health().isInvincible.Flip();
        enemyTemplate = engine::AssetDatabase::LoadTemplate("templates/ChaserEnemy.json");
        ASSERT_NE(enemyTemplate, nullptr);
        // A fixed seed makes the random rolls of the battle repeat from run to run.
        engine::Random::InitState(5);
    }
    void TearDown() override {
        // The buffs go first, while the player and its buff list still exist, because a buff takes
        // itself out of that list when it is deleted.
        owned.clear();
        BattleTest::TearDown();
    }

    static constexpr float kDt = 0.02f;
    static void Frames(int n) { engine::Runtime::Get().StepFrames(n, kDt); }
    // Adding half a step rounds to the nearest frame. A quotient such as 0.6 / 0.02 may come out
    // just under 30, and plain truncation would then lose a frame.
    static void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    Player::PlayerHealth& health() const { return *player->playerHealth->GetComponent<Player::PlayerHealth>(); }
    StatsHolder& stats() const { return *player->stats; }
    Player::Ammo& ammo() const { return *player->ammo; }

    /// Keeps the buff for the test and attaches it to the player.
    template <class B>
    B* Attach(std::unique_ptr<B> b) {
        // The raw pointer is read before the move empties b. It stays valid when owned grows,
        // because the vector moves its unique_ptrs and not the buffs they point to.
        B* raw = b.get();
        owned.push_back(std::move(b));
        buffs->Add(raw);
        return raw;
    }
    // Takes the front entry until none is left instead of iterating, since Remove changes the
    // list. A buff attached twice has two entries and is removed twice. The buffs are deleted only
    // after the list is empty.
    void DetachAll() {
        while (!buffs->buffs.empty()) buffs->Remove(buffs->buffs.front());
        owned.clear();
    }

    /// A standing enemy far from the horde's way in.
    GameObject* Enemy(int hp) {
        const engine::Vector3 p = player->transform()->position();
        // Being 40 units off on both axes keeps the target out of the fight, so the hits of the
        // test are the ones it takes.
        GameObject* e = engine::Instantiate(enemyTemplate, engine::Vector3{p.x + 40, p.y + 40, 0}, 0.0f);
        e->GetComponent<Health>()->SetMaxHP(hp);
        // HP is set as well, because changing the maximum does not by itself promise full health.
        // Lost then starts from 0.
        e->GetComponent<Health>()->HP = hp;
        // Without this the enemy would walk towards the player during the frames that follow.
        e->GetComponent<AIComponent>()->maxMoveSpeed = 0;
        return e;
    }
    // Damage taken is the distance from the maximum, so it is right only for an enemy that started
    // full and was not healed.
    static int Lost(GameObject* e) { return e->GetComponent<Health>()->maxHP() - e->GetComponent<Health>()->HP; }

    /// A round of the player's gun, placed on the enemy, with the given pierces and bounces.
    Projectile* Round(GameObject* at, int32_t damage, int32_t piercing, int32_t bounce) {
        // The rest of the recipe stays as the gun gives it. Only the three values that a case sets
        // are replaced.
        ProjectileRecipe recipe = player->gun->GetProjectileRecipe();
        recipe.damage = static_cast<float>(damage);
        recipe.piercing = piercing;
        recipe.bounce = bounce;
        auto* factory = engine::FindObjectOfType<ProjectileFactory>();
        // EXPECT is used because an ASSERT can't return from a function that has a result. The
        // null return below lets the caller stop the test.
        EXPECT_NE(factory, nullptr);
        return factory ? factory->SpawnProjectile(recipe, {1, 0}, at->transform()->position(), 1.0f, false) : nullptr;
    }
    // Calls the trigger handler directly, so the hit happens on this line and does not depend on
    // flight time or on the physics step.
    static void Hit(Projectile* p, GameObject* enemy) { p->OnTriggerEnter2D(enemy->GetComponent<engine::Collider2D>()); }

    Player::PlayerController* player = nullptr;
    PlayerBuffs* buffs = nullptr;
    GameObject* enemyTemplate = nullptr;
    // Owner of the attached buffs. PlayerBuffs sees them only as raw pointers, so an entry may not
    // be dropped while its buff is still meant to act.
    std::vector<std::unique_ptr<Buff>> owned;
};

/// Back to no bonus (reductions are not used here).
void Clear(StatMod& m) {
    // Adding the negative of the current bonus brings it to zero, for example 0.5 + (-0.5). That
    // works however many additions made up the bonus.
    m.AddFlatBonus(-m.FlatBonus());
    m.AddMultiplierBonus(-m.MultiplierBonus());
}

// Builds a buff without attaching it. With all set, the callers pass DamageType::None because the
// type no longer selects anything; a null cond makes the buff apply to every target.
std::unique_ptr<DamageBuff> Damage(std::unique_ptr<IDamageModifier> mod, DamageType type, bool all = false,
                                   std::unique_ptr<IBuffConditional> cond = nullptr) {
    auto b = std::make_unique<DamageBuff>();
    b->modAllDamageType = all;
    b->damageType = type;
    b->modifier = std::move(mod);
    b->conditional = std::move(cond);
    return b;
}
template <class M, class F>
std::unique_ptr<IDamageModifier> Mod(F set) {
    // The setter runs while the concrete type M is still known. Afterwards only the
    // IDamageModifier interface is left, through which its fields can't be reached.
    auto m = std::make_unique<M>();
    set(*m);
    return m;
}
// The factor is a whole multiplier, so 1.5 means half as much again. Several of them in one fold
// add their extra parts and do not multiply each other.
std::unique_ptr<IDamageModifier> Times(float k) {
    return Mod<MultiplierDamageMod>([k](MultiplierDamageMod& m) { m.multiplier = k; });
}
std::unique_ptr<IDamageModifier> Plus(int n) {
    return Mod<AdditiveDamageMod>([n](AdditiveDamageMod& m) { m.addDamage = n; });
}

// Each case gets a fresh enemy of 1000 HP, arranges its buffs and deals one hit of 10. The health
// lost is then the modified damage, and no hit comes near killing the target.
TEST_F(BuffsSceneTest, DamageBuffsShapeEachHitAsTheirModifierSays) {
    using T = BuffsSceneTest;
    struct Case {
        const char* what;
        // Gets the enemy too, so that a case can curse or freeze the one that is about to be hit.
        std::function<void(T&, GameObject* enemy)> arrange;
        DamageType hitType;
        int expectedLoss;  // from a hit of 10
    };
    const std::vector<Case> cases = {
        {"no buff", [](T&, GameObject*) {}, DamageType::Bullet, 10},
        {"two x1.5 multipliers add up to x2",
         [](T& t, GameObject*) {
             // The extra halves add: 1 + 0.5 + 0.5 = 2, so 10 becomes 20. Multiplying the two
             // would give 22.5 instead.
             t.Attach(Damage(Times(1.5f), DamageType::Bullet));
             t.Attach(Damage(Times(1.5f), DamageType::Bullet));
         },
         DamageType::Bullet, 20},
        {"the same buff attached twice counts twice",
         [](T& t, GameObject*) { t.buffs->Add(t.Attach(Damage(Times(1.5f), DamageType::Bullet))); }, DamageType::Bullet, 20},
        {"a burn buff leaves bullets alone", [](T& t, GameObject*) { t.Attach(Damage(Plus(5), DamageType::Burn)); },
         DamageType::Bullet, 10},
        {"a burn buff grows burns", [](T& t, GameObject*) { t.Attach(Damage(Plus(5), DamageType::Burn)); }, DamageType::Burn, 15},
        {"an all-types buff grows burns", [](T& t, GameObject*) { t.Attach(Damage(Plus(5), DamageType::None, true)); },
         DamageType::Burn, 15},
        {"the per-type fold runs before the all-types one",
         [](T& t, GameObject*) {
             // First the bullet fold makes 10 x 2 = 20, then the all-types fold makes 20 x 1.5 =
             // 30. In a single fold the factors would add up to 2.5 and give 25, so the number
             // shows that the folds are separate.
             t.Attach(Damage(Times(2), DamageType::Bullet));
             t.Attach(Damage(Times(1.5f), DamageType::None, true));
         },
         DamageType::Bullet, 30},
        {"hearts add damage",
         [](T& t, GameObject*) {
             // Three hearts at 2 damage each add 6 to the 10. SetHP must work on an invincible
             // player for this case to hold.
             t.health().SetHP(3);
             t.Attach(Damage(Mod<AddHPToDamageMod>([](auto& m) { m.multiplier = 2; }), DamageType::Bullet));
         },
         DamageType::Bullet, 16},
        {"soul hearts multiply",
         [](T& t, GameObject*) {
             // Two soul hearts at 0.25 each give a factor of 1.5, so 10 becomes 15.
             t.health().SetSHP(2);
             t.Attach(Damage(Mod<MultiplySHPToDamage>([](auto& m) { m.multiplierPerSHP = 0.25f; }), DamageType::Bullet));
         },
         DamageType::Bullet, 15},
        {"a stat multiplies",
         [](T& t, GameObject*) {
             // The buff uses the stat as its factor: a bonus of 0.5 makes 1.5, and 10 becomes 15.
             // The loop clears this bonus after the case.
             t.stats()[StatType::ProjectileSize].AddMultiplierBonus(0.5f);
             t.Attach(Damage(Mod<MultiplyStatToDamage>([](auto& m) { m.statType = StatType::ProjectileSize; }), DamageType::Bullet));
         },
         DamageType::Bullet, 15},
        {"projectiles per shot multiply (the pistol's 2 and 2 more)",
         [](T& t, GameObject*) {
             // The pistol's 2 projectiles and the 2 added here make 4, and 4 x 0.5 doubles the hit
             // to 20.
             t.stats()[StatType::Projectiles].AddFlatBonus(2);
             t.Attach(Damage(Mod<MultiplyBaseProjToDamage>([](auto& m) { m.multiplier = 0.5f; }), DamageType::Bullet));
         },
         DamageType::Bullet, 20},
        {"against the cursed, on one who is not",
         [](T& t, GameObject*) { t.Attach(Damage(Times(1.5f), DamageType::Bullet, false, std::make_unique<AgainstCursedConditional>())); },
         DamageType::Bullet, 10},
        {"against the cursed, on a cursed one",
         [](T& t, GameObject* e) {
             // The condition looks at the target that is hit, so the curse has to be on this enemy
             // before the damage is dealt.
             CurseSystem::Instance->Curse(e);
             t.Attach(Damage(Times(1.5f), DamageType::Bullet, false, std::make_unique<AgainstCursedConditional>()));
         },
         DamageType::Bullet, 15},
        {"against the frozen, on a frozen one",
         [](T& t, GameObject* e) {
             // Only the state of the target differs from an unbuffed hit, so 15 shows that the
             // condition let the 1.5 through.
             FreezeSystem::SharedInstance->Freeze(e);
             t.Attach(Damage(Times(1.5f), DamageType::Bullet, false, std::make_unique<AgainstFrozenConditional>()));
         },
         DamageType::Bullet, 15},
        {"against the frozen, on a cursed one",
         [](T& t, GameObject* e) {
             // A curse must not count as a freeze. The hit stays at 10 although the buff is
             // attached and the enemy carries a status.
             CurseSystem::Instance->Curse(e);
             t.Attach(Damage(Times(1.5f), DamageType::Bullet, false, std::make_unique<AgainstFrozenConditional>()));
         },
         DamageType::Bullet, 10},
    };
    // The projectiles case above counts on a base of 2, so another starting gun would make its
    // expected 20 meaningless.
    ASSERT_EQ(player->gun->gunData->numOfProjectiles, 2) << "the battle starts with the pistol";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* e = Enemy(1000);
        Frames(1);
        c.arrange(*this, e);
        // The last argument multiplies the damage. At 1 it changes nothing, so any difference from
        // 10 comes from the buffs.
        e->GetComponent<Health>()->TakeDamage(c.hitType, 10, 1.0f);
        EXPECT_EQ(Lost(e), c.expectedLoss);
        // Everything a case may have touched is put back here: buffs, the enemy, two stats and
        // both kinds of hearts. A new case that changes something else has to be matched by a
        // reset in this block.
        DetachAll();
        GameObject::Destroy(e);
        Clear(stats()[StatType::ProjectileSize]);
        Clear(stats()[StatType::Projectiles]);
        health().SetHP(health().maxHP());
        health().SetSHP(0);
        Frames(1);
    }
    // A detached buff no longer listens.
    GameObject* e = Enemy(1000);
    DamageBuff* b = Attach(Damage(Plus(5), DamageType::Bullet));
    // Remove only ends the attachment. The buff itself lives on in owned, so the 10 below shows
    // that it stopped listening and not merely that it was deleted.
    buffs->Remove(b);
    e->GetComponent<Health>()->TakeDamage(DamageType::Bullet, 10, 1.0f);
    EXPECT_EQ(Lost(e), 10);
}

// Each case puts one round on an enemy and hits it once. Whether the round is still active
// afterwards tells if it pierced or bounced on.
TEST_F(BuffsSceneTest, ProjectileBuffsChangeTheRoundOnItsKillsBouncesAndPierces) {
    using T = BuffsSceneTest;
    struct Case {
        const char* what;
        std::function<void(T&)> attach;
        // Every round deals 10, so an enemy of 5 HP dies from it and one of 100 HP survives. That
        // is how a case chooses between kill and no kill.
        int enemyHP, damage, piercing, bounce;
        bool flyingOn;
        // These are compared only when flyingOn is true; for a round that ended they are fillers.
        int piercingAfter, bounceAfter, damageAfter;
    };
    // In the last case 2 pierces become 2 bounces, and the hit spends one of them, which leaves 0
    // pierces and 1 bounce. The two kill buffs let a round go on that has neither pierces nor
    // bounces of its own.
    const std::vector<Case> cases = {
        {"a kill without buffs ends the round", [](T&) {}, 5, 10, 0, 0, false, 0, 0, 10},
        {"pierce on kill: the killing round goes through",
         [](T& t) { t.Attach(std::make_unique<ProjectilePierceOnKillBuff>()); }, 5, 10, 0, 0, true, 0, 0, 10},
        {"pierce on kill: no kill, no pierce",
         [](T& t) { t.Attach(std::make_unique<ProjectilePierceOnKillBuff>()); }, 100, 10, 0, 0, false, 0, 0, 10},
        {"bounce on kill: the killing round bounces on",
         [](T& t) { t.Attach(std::make_unique<ProjectileBounceOnKillBuff>()); }, 5, 10, 0, 0, true, 0, 0, 10},
        {"damage up on bounce",
         [](T& t) {
             auto b = std::make_unique<ProjectileDamageUpOnBounceBuff>();
             // The hit uses up the single bounce and raises the damage by half, from 10 to 15.
             b->damageUpPerBounce = 0.5f;
             t.Attach(std::move(b));
         },
         100, 10, 0, 1, true, 0, 0, 15},
        {"pierces become bounces",
         [](T& t) { t.Attach(std::make_unique<AddBasePiercingToBounceBuff>()); }, 100, 10, 2, 0, true, 0, 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The buff is attached before the round exists, so it may act when the round is made as
        // well as when it hits.
        c.attach(*this);
        GameObject* e = Enemy(c.enemyHP);
        Frames(1);
        Projectile* p = Round(e, c.damage, c.piercing, c.bounce);
        ASSERT_NE(p, nullptr);
        Hit(p, e);
        EXPECT_EQ(p->gameObject()->activeSelf(), c.flyingOn);
        if (c.flyingOn) {
            EXPECT_EQ(p->piercing, c.piercingAfter);
            EXPECT_EQ(p->bounce, c.bounceAfter);
            // The damage is a float and the table holds whole numbers, so it is cut to an int
            // before the comparison.
            EXPECT_EQ(static_cast<int>(p->damage()), c.damageAfter);
        }
        // A round that flies on would otherwise stay active and could hit something in a later
        // case.
        p->gameObject()->SetActive(false);
        DetachAll();
        GameObject::Destroy(e);
        Frames(1);
    }
}

// First the chance is followed through two speed bonuses, then the shoot event is posted by hand
// with the chance forced to certain and to zero.
TEST_F(BuffsSceneTest, HeadshotsGrowWithSpeedAndChangeTheShot) {
    auto b = std::make_unique<HeadshotBuff>();
    b->chance = 0.1f;
    HeadshotBuff* headshot = Attach(std::move(b));
    EXPECT_FLOAT_EQ(headshot->Chance(), 0.1f);
    stats()[StatType::ProjectileSpeed].AddMultiplierBonus(0.5f);
    // 0.1 x 1.5 from projectile speed alone.
    EXPECT_FLOAT_EQ(headshot->Chance(), 0.15f);
    stats()[StatType::MoveSpeed].AddMultiplierBonus(1.0f);
    // The two speeds multiply each other: 0.1 x 1.5 x 2 = 0.3. Adding the bonuses first would give
    // 0.1 x 2.5 = 0.25.
    EXPECT_FLOAT_EQ(headshot->Chance(), 0.3f);

    // Every shot a headshot: the recipe each shooter gets is changed.
    headshot->chance = 1.0f;
    headshot->damageMultplier = 2;
    headshot->speedMultiplier = 3;
    headshot->sizeMultiplier = 1.5f;
    Player::Gun* gun = player->gun.get();
    // This unchanged copy is the baseline. It is taken after the speed bonuses, so the ratios
    // below show the headshot alone.
    const ProjectileRecipe plain = gun->GetProjectileRecipe();
    ProjectileRecipe shot = plain;
    // The event carries a pointer to the recipe, and a listener changes it in place. No projectile
    // has to be spawned to see the result.
    PostNotification(gun, Player::Gun::ShootEvent, &shot);
    EXPECT_FLOAT_EQ(shot.damage, plain.damage * 2);
    EXPECT_FLOAT_EQ(shot.projectileSpeed, plain.projectileSpeed * 3);
    EXPECT_FLOAT_EQ(shot.size, plain.size * 1.5f);
    // Never one: nothing changes.
    headshot->chance = 0.0f;
    Clear(stats()[StatType::MoveSpeed]);
    Clear(stats()[StatType::ProjectileSpeed]);
    // The recipe is fetched anew because the notification before it changed shot itself.
    shot = gun->GetProjectileRecipe();
    PostNotification(gun, Player::Gun::ShootEvent, &shot);
    EXPECT_FLOAT_EQ(shot.damage, plain.damage);
}

TEST_F(BuffsSceneTest, DodgeFollowsMoveSpeedAndSummonDamageFollowsItsType) {
    stats()[StatType::Dodge].AddMultiplierBonus(0.2f);
    // The dodger turns the stat bonus of 0.2 straight into a chance, still without the buff.
    EXPECT_NEAR(health().dodger.EffectiveChance(), 0.2f, 1e-5f);
    Attach(std::make_unique<ModDodgeByMoveSpeedBuff>());
    stats()[StatType::MoveSpeed].AddMultiplierBonus(0.5f);
    // Move speed now scales the dodge: 0.2 x 1.5 = 0.3. The bonus is added after the buff is
    // attached, so the buff has to follow later changes of the stat.
    EXPECT_NEAR(health().dodger.EffectiveChance(), 0.3f, 1e-5f);

    auto s = std::make_unique<SummonDamageBuff>();
    // The buff matches the summon by this string, which must equal the one sent with the
    // notification.
    s->summonTypeID = "Wisp";
    s->modifier = Plus(4);
    Attach(std::move(s));
    const std::string name = SummonDamageBuff::TweakSummonDamageNotification;
    // NotifyModifiers offers the base value of 10 to the listeners of that name and returns the
    // result. Wisp matches and gives 10 + 4; Bat does not match and stays at 10.
    EXPECT_FLOAT_EQ(FloatExtensions::NotifyModifiers(10.0f, name, player, std::string("Wisp")), 14.0f);
    EXPECT_FLOAT_EQ(FloatExtensions::NotifyModifiers(10.0f, name, player, std::string("Bat")), 10.0f);
}

// With a refund chance of 1 the outcome depends only on whether the player moves, so the counts
// are exact.
TEST_F(BuffsSceneTest, StandingStillRefundsRoundsAndMovingNever) {
    auto b = std::make_unique<RefundAmmoWhileStillBuff>();
    b->chanceToRefund = 1.0f;
    Attach(std::move(b));
    // A few frames at rest come first, so that the player already counts as still when the first
    // round is used.
    Frames(3);
    const int32_t full = ammo().amount;
    for (int i = 0; i < 5; ++i) {
        ammo().UseAmmo(1);
        Frames(1);
    }
    EXPECT_EQ(ammo().amount, full) << "standing still, no round is spent";
    for (int i = 0; i < 5; ++i) {
        // The move comes before the frame and the shot after it, so the buff has seen a change of
        // position by the time the round is spent.
        player->transform()->Translate({0.05f, 0, 0});
        Frames(1);
        ammo().UseAmmo(1);
    }
    EXPECT_EQ(ammo().amount, full - 5) << "moving, every round is spent";
    DetachAll();
    // The player rests again, which rules out movement as the cause. The sixth round is lost
    // because the buff is gone.
    Frames(2);
    ammo().UseAmmo(1);
    EXPECT_EQ(ammo().amount, full - 6) << "detached, standing still spends too";
}

TEST_F(BuffsSceneTest, RoundsRegenerateOnlyWhileNotShootingIntoAMagazineThatIsNotEmpty) {
    auto b = std::make_unique<RegenerateAmmoBuff>();
    b->timePerRegen = 0.5f;
    b->ammoPerRegen = 1;
    Attach(std::move(b));
    ammo().amount = 3;
    // 1.1 s holds two full periods of 0.5 s, so 3 rounds become 5. The spare 0.1 s keeps the
    // result clear of rounding at the boundary.
    Seconds(1.1f);
    EXPECT_EQ(ammo().amount, 5) << "two rounds in a little over a second";
    // Firing (without spending): the time does not count.
    ammo().infiniteAmmo.Flip();
    // The flag is set by hand, so the buff sees a gun that is shooting while the count can change
    // only through regeneration. In 1.2 s two more rounds would have come otherwise.
    player->gun->isShooting = true;
    Seconds(1.2f);
    player->gun->isShooting = false;
    EXPECT_EQ(ammo().amount, 5);
    ammo().infiniteAmmo.UnFlip();
    // The start at 0 is the point here: 1.2 s would be enough for two rounds, but regeneration
    // never begins from an empty magazine.
    ammo().amount = 0;
    Seconds(1.2f);
    EXPECT_EQ(ammo().amount, 0) << "an empty magazine waits for the reload";
}

// The buff is added at 0 s and again at 0.5 s, each time for 1 s, and the bonus is read between
// the expected ends.
TEST_F(BuffsSceneTest, ATemporaryStatBuffHoldsItsChangesForItsDurationAndOverlaps) {
    auto b = std::make_unique<TemporaryStatBuff>();
    // A StatChange names the stat, says whether the change is flat, and then gives the flat amount
    // and the multiplier amount. This one adds 0.5 to the fire rate multiplier.
    b->statChanges = {StatChange{StatType::FireRate, false, 0, 0.5f}};
    b->duration = 1.0f;
    TemporaryStatBuff* t = Attach(std::move(b));
    const auto bonus = [&] { return stats()[StatType::FireRate].MultiplierBonus(); };
    EXPECT_FLOAT_EQ(bonus(), 0.5f);
    Seconds(0.5f);
    // The second run starts at 0.5 s and lasts to 1.5 s. It adds its own 0.5 on top and does not
    // extend the first.
    buffs->Add(t);  // again, half-way: both hold
    EXPECT_FLOAT_EQ(bonus(), 1.0f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(bonus(), 0.5f) << "the first has run out";
    // Each run has its own entry in the list, and one of the two has gone by 1.1 s.
    EXPECT_EQ(buffs->buffs.size(), 1u);
    // Now 1.6 s have passed, so the second run is over as well.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(bonus(), 0.0f);
    // Only the list entry goes. The object still belongs to owned, so the buff must not delete
    // itself.
    EXPECT_TRUE(buffs->buffs.empty()) << "it removes itself";
}

// Four kinds of stat buff get the same changes and are used one after another. Each must bring the
// stats back to zero before the next begins, since they all write to the same player.
TEST_F(BuffsSceneTest, PowerupStatBuffsStackRefreshOrHoldOnceAsTheirKindSays) {
    GameObject* holder = GameObject::Create("Buff holder");
    // The components change the stats of the player that their holder belongs to, so the holder is
    // hung under it.
    holder->transform()->SetParent(player->transform());
    const std::vector<StatChange> changes = {StatChange{StatType::BulletDamage, true, 2, 0},
                                             StatChange{StatType::FireRate, false, 0, 0.25f},
                                             StatChange{StatType::FireRate, false, 0, -0.5f}};  // a reduction: ignored
    auto* stacking = holder->AddComponent<BuffPlayerStats>();
    auto* once = holder->AddComponent<NonStackingBuff>();
    auto* refreshing = holder->AddComponent<TemporaryRefreshingBuff>();
    auto* timed = holder->AddComponent<TemporaryStackingBuff>();
    // The shared base class lets one loop give all four the same changes.
    for (BuffPlayerStats* c : std::vector<BuffPlayerStats*>{stacking, once, refreshing, timed}) c->statChanges = changes;
    refreshing->duration = 5;
    timed->duration = 5;
    // Gives the new components a frame in the scene before they are used.
    Frames(1);
    const auto flat = [&] { return stats()[StatType::BulletDamage].FlatBonus(); };
    const auto rate = [&] { return stats()[StatType::FireRate].MultiplierBonus(); };

    stacking->AddStack();
    stacking->AddStack();
    stacking->AddStack();
    // Three stacks of 2 make 6, and three of 0.25 make 0.75. The -0.5 in the list leaves both
    // untouched.
    EXPECT_EQ(flat(), 6);
    EXPECT_FLOAT_EQ(rate(), 0.75f);
    // A reduction factor of 1 means no reduction.
    EXPECT_FLOAT_EQ(stats()[StatType::FireRate].MultiplierReduction(), 1.0f) << "reductions are not applied";
    // One call takes off all three stacks, not just the last.
    stacking->RemoveStacks();
    EXPECT_EQ(flat(), 0);
    EXPECT_FLOAT_EQ(rate(), 0.0f);

    once->ApplyNonStackBuff();
    // The second call must do nothing, so the bonus is 2 and not 4.
    once->ApplyNonStackBuff();
    EXPECT_EQ(flat(), 2);
    once->RemoveNonStackBuff();
    // The second removal must not subtract again, or the bonus would end at -2.
    once->RemoveNonStackBuff();
    EXPECT_EQ(flat(), 0);

    // Refreshing: activated at 0 s and 3 s, it ends at 8 s and never doubles.
    refreshing->Activate();
    Seconds(3);
    // The second call restarts the 5 s without adding another 2.
    refreshing->Activate();
    EXPECT_EQ(flat(), 2);
    Seconds(4.8f);
    EXPECT_EQ(flat(), 2) << "at 7.8 s it still holds";
    Seconds(0.4f);
    EXPECT_EQ(flat(), 0) << "at 8.2 s it has ended";

    // Stacking in time: activated at 0 s and 3 s, twice between 3 s and 5 s.
    timed->Activate();
    Seconds(3);
    timed->Activate();
    // Here each activation adds its own 2, and both are running at 3 s.
    EXPECT_EQ(flat(), 4);
    // At 5.2 s the first activation has ended, and the second holds until 8 s.
    Seconds(2.2f);
    EXPECT_EQ(flat(), 2);
    Seconds(3);
    EXPECT_EQ(flat(), 0);

    // Switched off mid-way, a timed buff takes its changes back.
    refreshing->Activate();
    timed->Activate();
    // Two separate components give 2 each, so neither counts the other's activation as its own.
    EXPECT_EQ(flat(), 4);
    // Disabling the holder must end both running timers at once. Otherwise their bonuses would
    // stay with the player.
    holder->SetActive(false);
    EXPECT_EQ(flat(), 0);
}

TEST_F(BuffsSceneTest, TheBuffActionAttachesToThePlayerAndWarnsWithoutBuffs) {
    PerkSystem::Actions::ApplyPlayerBuffAction action;
    action.buff = std::make_unique<ModDodgeByMoveSpeedBuff>();
    action.Activate(player->gameObject());
    ASSERT_EQ(buffs->buffs.size(), 1u);
    // The list points at the very buff that the action owns, not at a copy.
    EXPECT_EQ(buffs->buffs[0], action.buff.get());
    // Deleting the buff has to detach it, or the list would keep a dangling pointer.
    action.buff.reset();
    EXPECT_TRUE(buffs->buffs.empty()) << "a buff deleted with its action leaves the list";

    engine::LogCapture log;
    GameObject* bare = GameObject::Create("No buffs here");
    action.buff = std::make_unique<ModDodgeByMoveSpeedBuff>();
    // The target carries no PlayerBuffs, so the action can only warn. The buff stays unattached
    // with the action.
    action.Activate(bare);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No PlayerBuff component found on target."));
}

// The sounds of two gun data assets are swapped for counted ones, so each play can be traced to
// the gun it came from.
TEST_F(BuffsSceneTest, TheGunSoundActionPlaysTheShotOfTheGunHeldNow) {
    PerkSystem::Actions::PlayGunSoundAction action;
    action.Init();
    Player::Gun* gun = player->gun.get();
    kelvane::testing::CountedSound first("first gun"), second("second gun");
    Player::GunData* held = gun->gunData;
    // GunData is a shared asset and the counted sounds are locals. The old pointers are kept so
    // that the assets do not end up pointing at sounds that died with this test.
    SoundEffectSO* heldSound = held->gunshotSFX;
    held->gunshotSFX = &first.effect;
    action.Activate(player->gameObject());
    EXPECT_EQ(first.heard(), 1);
    // After the gun changes form, its new shot.
    auto* other = engine::AssetDatabase::Load<Player::GunData>("data/guns/Twinfang.json");
    ASSERT_NE(other, nullptr);
    gun->LoadGun(other);
    SoundEffectSO* otherSound = other->gunshotSFX;
    // The sound is replaced after the gun has loaded the data, so hearing it shows that the action
    // looks it up when it runs.
    other->gunshotSFX = &second.effect;
    action.Activate(player->gameObject());
    // The first count stays at 1, which rules out a sound remembered from the earlier activation.
    EXPECT_EQ(first.heard(), 1);
    EXPECT_EQ(second.heard(), 1);
    // The shared assets get their own sounds back.
    held->gunshotSFX = heldSound;
    other->gunshotSFX = otherSound;
}

}  // namespace
}  // namespace kelvane::Buffs::testing
