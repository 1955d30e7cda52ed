// Each shipped rune kind in the battle scene, put on the player by the loadout at a
// chosen level, checked by what the player gets in the fight.
#include <cmath>

#include "RuneScene.h"
#include "combat/DamageBoostInRange.h"
#include "combat/Harmful.h"
#include "combat/Projectile.h"
#include "combat/elements/AreaBurners.h"
#include "combat/elements/BurnSystem.h"
#include "combat/elements/FreezeSystem.h"
#include "core/PauseController.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/Instantiate.h"
#include "enemies/movement/MoveComponent2D.h"
#include "engine/render/SpriteRenderer.h"
#include "meta/runes/CounterRunes.h"
#include "meta/runes/FieldRunes.h"
#include "meta/runes/SaveRunes.h"
#include "meta/runes/StatRunes.h"
#include "player/PlayerXP.h"
#include "player/PreventDamage.h"
#include "powerups/PlayerPerks.h"
#include "powerups/Powerup.h"
#include "powerups/PowerupGenerator.h"
#include "upgrades/HPPickup.h"
#include "upgrades/XPPickup.h"

namespace kelvane::testing {
namespace {

using namespace RuneSystem;

class RuneEffectsTest : public RuneScene {
public:
    static int AllHearts() { return static_cast<int>(engine::FindObjectsOfType<Pickups::HPPickup>().size()); }
    /// Hearts lying within a step of the player.
    int HeartsOnTheGround() const {
        int n = 0;
        for (auto* heart : engine::FindObjectsOfType<Pickups::HPPickup>())
            if ((heart->transform()->position() - player()->transform()->position()).magnitude() < 1.0f) ++n;
        return n;
    }
};

// The runes that change stats for the whole run, each at its level, read where the
// game reads them: the gun's damage and magazine, the hearts, the speed, the reach.
TEST_F(RuneEffectsTest, StatRunesGrowThePlayerOncePerLevel) {
    struct Case {
        const char* rune;
        int level;
        std::function<float(RuneScene&)> read;
        float factorOrAdded;  // expected read with the rune over read without it
        bool additive;
    };
    auto gunDamage = [](RuneScene& s) { return s.stats().operator[](StatType::BulletDamage).Modify(10.0f); };
    const std::vector<Case> cases = {
        {"keen_edge", 3, gunDamage, 1.18f, false},
        {"quick_hands", 2, [](RuneScene& s) { return s.stats()[StatType::FireRate].Modify(1.0f); }, 1.12f, false},
        {"full_quiver", 2, [](RuneScene& s) { return static_cast<float>(s.player()->ammo->max()); }, 2.0f, true},
        {"stout_heart", 3, [](RuneScene& s) { return static_cast<float>(s.health()->maxHP()); }, 3.0f, true},
        {"fleet_foot", 2, [](RuneScene& s) { return s.player()->finalMoveSpeed(); }, 1.08f, false},
        {"wide_reach", 2, [](RuneScene&) { return engine::GameObject::FindWithTag("Pickupper")->transform()->localScale().x; }, 1.24f, false},
        {"soul_vessel", 2, [](RuneScene& s) { return static_cast<float>(s.health()->maxSHP); }, 2.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rune);
        TearDown();
        SetUp();
        StartWith({});
        const float without = c.read(*this);
        TearDown();
        SetUp();
        StartWith({{c.rune, c.level}});
        const float with = c.read(*this);
        if (c.additive)
            EXPECT_FLOAT_EQ(with - without, c.factorOrAdded);
        else
            EXPECT_NEAR(with / without, c.factorOrAdded, 1e-4);
    }
}

// A rune of the player's own making: a reduction counts once per level, multiplied in
// (0.8 twice is 0.64), and a flat heart per level lands on the character's hearts.
TEST_F(RuneEffectsTest, AStatRunesReductionAndFlatChangeCountOncePerLevel) {
    StartWith({});
    engine::GameObject* tpl = engine::GameObject::Create("SlowAndSturdy");
    tpl->SetActive(false);
    auto* effect = tpl->AddComponent<StatRune>();
    StatChange slower;
    slower.type = StatType::FireRate;
    slower.value = -0.2f;
    StatChange sturdier;
    sturdier.type = StatType::MaxHP;
    sturdier.isFlatMod = true;
    sturdier.flatValue = 1;
    effect->statChanges = {slower, sturdier};
    RuneData rune;
    rune.runePrefab = tpl;
    rune.level = 2;
    const int hearts = health()->maxHP();
    rune.Apply(player());
    EXPECT_FLOAT_EQ(stats()[StatType::FireRate].MultiplierReduction(), 0.64f);
    EXPECT_EQ(stats()[StatType::MaxHP].FlatBonus(), 2);
    EXPECT_EQ(health()->maxHP(), hearts + 2);
}

// The two placing runes no shipped rune uses yet, on templates made here: copies go
// onto the player at their offset, and the sight's aura takes its boost from the level.
TEST_F(RuneEffectsTest, PlacingRunesPutTheirTemplatesOnThePlayerAndItsSight) {
    StartWith({});
    engine::GameObject* charm = engine::GameObject::Create("Charm");
    charm->SetActive(false);
    engine::GameObject* attachTpl = engine::GameObject::Create("TwoCharms");
    attachTpl->SetActive(false);
    auto* attach = attachTpl->AddComponent<AttachObjectRune>();
    attach->prefab = charm;
    attach->amountToAttach = 2;
    attach->posOffset = {0, 1.5f, 0};
    engine::GameObject* aura = engine::GameObject::Create("Aura");
    aura->SetActive(false);
    aura->AddComponent<DamageBoostInRange>();
    engine::GameObject* boostTpl = engine::GameObject::Create("SightBoost");
    boostTpl->SetActive(false);
    auto* boost = boostTpl->AddComponent<AttachDamageBoostToVisionRune>();
    boost->damageBoostPrefab = aura;
    boost->damageBoostPerLevel = 0.05f;
    RuneData charms, sight;
    charms.runePrefab = attachTpl;
    charms.level = 1;
    sight.runePrefab = boostTpl;
    sight.level = 3;
    charms.Apply(player());
    sight.Apply(player());
    int placed = 0;
    for (engine::Transform* child : player()->transform()->children())
        if (child->gameObject()->name == "Charm(Clone)") {
            ++placed;
            EXPECT_EQ(child->localPosition(), (engine::Vector3{0, 1.5f, 0}));
        }
    EXPECT_EQ(placed, 2);
    engine::GameObject* vision = engine::GameObject::FindWithTag("PlayerVision");
    auto* placedAura = vision->GetComponentInChildren<DamageBoostInRange>();
    ASSERT_NE(placedAura, nullptr);
    EXPECT_TRUE(placedAura->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(placedAura->damageBoost, 0.15f);
}

// The blessing hands the player its charm a moment into the night, takes the charm out
// of the cards, and shortens the recharge of the shield that blocks hits.
TEST_F(RuneEffectsTest, BlessingEquipsItsCharmAndQuickensTheShield) {
    StartWith({});
    PowerupSystem::Powerup charm;
    charm.name = "Holy Charm";
    auto* generator = PowerupSystem::PowerupGenerator::Instance.get();
    ASSERT_NE(generator, nullptr);
    generator->AddToPool({&charm}, 1);
    auto* shield = player()->gameObject()->AddComponent<Player::PreventDamage>();
    shield->cooldownTime = 10;
    // Active, as shipped templates are: the blessing waits in a routine of its own.
    engine::GameObject* tpl = engine::GameObject::Create("Blessing");
    auto* effect = tpl->AddComponent<BlessingRune>();
    effect->holyShieldPowerup = &charm;
    effect->cdrPerLevel = 0.5f;
    RuneData rune;
    rune.runePrefab = tpl;
    rune.level = 3;
    rune.Apply(player());
    EXPECT_FALSE(player()->playerPerks->Has(&charm)) << "not before its moment";
    Play(0.2f);
    EXPECT_TRUE(player()->playerPerks->Has(&charm));
    bool stillOffered = false;
    for (const auto& item : generator->powerupPool)
        if (item.powerup == &charm) stillOffered = true;
    EXPECT_FALSE(stillOffered);
    EXPECT_FLOAT_EQ(shield->cooldownTime, 8.5f);
}

TEST_F(RuneEffectsTest, ALevelZeroRuneIsAttachedAndChangesNothing) {
    StartWith({{"keen_edge", 0}});
    EXPECT_NE(Attached<StatRune>(), nullptr);
    EXPECT_EQ(Attached<StatRune>()->level, 0);
    EXPECT_EQ(stats()[StatType::BulletDamage].MultiplierBonus(), 0.0f);
}

// Half health or less switches the bonus on, more switches it off, and off leaves the
// stats exactly as before.
TEST_F(RuneEffectsTest, DesperationHoldsItsBonusOnlyAtHalfHealthOrLess) {
    StartWith({{"desperation", 2}});
    Player::PlayerHealth* h = health();
    ASSERT_EQ(h->maxHP(), 5);
    const StatMod& damage = stats()[StatType::BulletDamage];
    const StatMod& rate = stats()[StatType::FireRate];
    std::vector<float> seen;
    for (int hp : {4, 3, 2, 1, 2, 3, 5}) {
        h->SetHP(hp);
        seen.push_back(std::round(damage.MultiplierBonus() * 100) + std::round(rate.MultiplierBonus() * 100) / 1000);
    }
    EXPECT_EQ(seen, (std::vector<float>{0, 0, 16.016f, 16.016f, 16.016f, 0, 0}));
    EXPECT_EQ(damage.MultiplierBonus(), 0.0f);
    EXPECT_EQ(rate.MultiplierBonus(), 0.0f);
}

// Shots 5, 10, ... carry the bonus; the event of each of those ends it.
TEST_F(RuneEffectsTest, CadenceBoostsEveryFifthShot) {
    StartWith({{"cadence", 2}});
    std::vector<int> piercingPerShot;
    std::vector<float> sizePerShot;
    for (int shot = 1; shot <= 10; ++shot) {
        piercingPerShot.push_back(stats()[StatType::Piercing].FlatBonus());
        sizePerShot.push_back(stats()[StatType::ProjectileSize].MultiplierBonus());
        player()->gun->OnShoot.Invoke();
    }
    EXPECT_EQ(piercingPerShot, (std::vector<int>{0, 0, 0, 0, 99, 0, 0, 0, 0, 99}));
    EXPECT_FLOAT_EQ(sizePerShot[4], 0.24f);
    EXPECT_FLOAT_EQ(sizePerShot[5], 0.0f);
    EXPECT_FLOAT_EQ(stats()[StatType::BulletDamage].MultiplierBonus(), 0.0f);
}

// Bullet hits on enemies burn and freeze them by chance; anything else is left alone.
TEST_F(RuneEffectsTest, CinderTouchBurnsAndFreezesEnemiesItHits) {
    struct Case {
        int level;
        const char* tag;
        bool expectStatus;
    };
    for (const Case& c : {Case{5, "Enemy", true}, Case{5, "Pickup", false}, Case{0, "Enemy", false}}) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.tag);
        TearDown();
        SetUp();
        StartWith({{"cinder_touch", c.level}});
        engine::GameObject* target = Enemy(c.tag);
        target->GetComponent<Health>()->HP = 100000;
        Play(0.1f);
        for (int i = 0; i < 200; ++i) PostNotification(player(), Projectile::ImpactEvent, target);
        EXPECT_EQ(BurnSystem::SharedInstance->IsBurning(target), c.expectStatus);
        EXPECT_EQ(FreezeSystem::SharedInstance->IsFrozen(target), c.expectStatus);
    }
}

// The magazine's last round sets off the blow, scaled by the gun's damage and level.
TEST_F(RuneEffectsTest, EmptyChamberBlowsWhenTheMagazineRunsDry) {
    StartWith({{"empty_chamber", 3}});
    auto* rune = Attached<ActivateGameObjOnLastAmmoRune>();
    ASSERT_NE(rune, nullptr);
    engine::GameObject* blow = rune->harm->gameObject();
    Player::Ammo* ammo = player()->ammo.get();
    ammo->UseAmmo(ammo->amount - 1);
    Play(0.2f);
    EXPECT_FALSE(blow->activeSelf()) << "one round left";
    ammo->UseAmmo(1);
    Play(0.1f);
    EXPECT_TRUE(blow->activeSelf());
    EXPECT_EQ(rune->harm->damageAmount, static_cast<int>(std::floor(0.6f * player()->gun->damage() * 3)));
}

// Burns and freezes dealt charge the bonus; while it runs and cools down nothing counts.
TEST_F(RuneEffectsTest, InflictionsChargeFuryAndAegisAndNothingCountsWhileTheyRest) {
    StartWith({{"elemental_fury", 2}, {"frost_aegis", 1}});
    auto inflict = [this](int n) {
        for (int i = 0; i < n; ++i) PostNotification(player(), i % 2 ? FreezeSystem::InflictFreezeEvent : BurnSystem::InflictBurnEvent);
    };
    const StatMod& rate = stats()[StatType::FireRate];
    inflict(24);
    EXPECT_EQ(rate.MultiplierBonus(), 0.0f);
    inflict(1);
    EXPECT_FLOAT_EQ(rate.MultiplierBonus(), 0.30f) << "25 inflictions: fury";
    EXPECT_FALSE(health()->isInvincible.value()) << "the aegis needs 30";
    inflict(5);
    EXPECT_TRUE(health()->isInvincible.value()) << "30 inflictions: aegis";
    Play(0.7f);
    EXPECT_FALSE(health()->isInvincible.value()) << "0.6 s at level 1";
    Play(1.4f);
    EXPECT_FLOAT_EQ(rate.MultiplierBonus(), 0.0f) << "2 s at level 2";
    inflict(25);
    EXPECT_FLOAT_EQ(rate.MultiplierBonus(), 0.0f) << "cooling down: not counted";
    Play(12.3f);
    inflict(24);
    EXPECT_FLOAT_EQ(rate.MultiplierBonus(), 0.0f) << "the count starts again from zero";
    inflict(1);
    EXPECT_FLOAT_EQ(rate.MultiplierBonus(), 0.30f);
}

TEST_F(RuneEffectsTest, PhantomRoundsKeepTheMagazineFullAfterEnoughKills) {
    StartWith({{"phantom_rounds", 2}});
    Player::Ammo* ammo = player()->ammo.get();
    Kill(59);
    Kill(5, "Pickup");
    EXPECT_FALSE(ammo->infiniteAmmo.value()) << "only enemies count";
    Kill(1, "EnemyChampion");
    EXPECT_TRUE(ammo->infiniteAmmo.value());
    const int before = ammo->amount;
    ammo->UseAmmo(1);
    EXPECT_EQ(ammo->amount, before);
    Play(2.1f);
    EXPECT_FALSE(ammo->infiniteAmmo.value()) << "1 s per level";
}

// A pickup starts the burst; pickups during it restart the clock without stacking.
TEST_F(RuneEffectsTest, MomentumRefreshesWithoutStacking) {
    StartWith({{"momentum", 2}});
    const StatMod& speed = stats()[StatType::MoveSpeed];
    auto pickup = [this] { PostNotification(player(), Pickups::XPPickup::XPPickupEvent); };
    pickup();
    EXPECT_FLOAT_EQ(speed.MultiplierBonus(), 0.12f);
    Play(2.0f);
    pickup();
    EXPECT_FLOAT_EQ(speed.MultiplierBonus(), 0.12f);
    Play(2.2f);
    EXPECT_FLOAT_EQ(speed.MultiplierBonus(), 0.12f) << "4.2 s in, 2.2 s after the refresh";
    Play(0.5f);
    EXPECT_FLOAT_EQ(speed.MultiplierBonus(), 0.0f);
}

// Base 60, six fewer per level: at level 3 every 42nd enemy kill leaves a heart where it fell.
TEST_F(RuneEffectsTest, HarvestDropsAHeartEveryThresholdKills) {
    StartWith({{"harvest", 3}});
    ASSERT_EQ(Attached<DropHPOnKillRune>()->killThreshold(), 42);
    const int hearts = AllHearts();
    Kill(41, "Enemy", {5, 5, 0});
    EXPECT_EQ(AllHearts(), hearts);
    Kill(1, "Enemy", {5, 5, 0});
    EXPECT_EQ(AllHearts(), hearts + 1);
    bool atTheKill = false;
    for (engine::GameObject* go : engine::Runtime::Get().AllGameObjects())
        if (go->GetComponent<Pickups::HPPickup>() && go->activeInHierarchy() && (go->transform()->position() - engine::Vector3{5, 5, 0}).magnitude() < 0.01f)
            atTheKill = true;
    EXPECT_TRUE(atTheKill);
}

// Every gem is worth more; reaching a fifth level drops a heart at the player's feet
// (once a card is chosen and the night goes on).
TEST_F(RuneEffectsTest, FledglingGrowsExperienceAndDropsAHeartEveryFifthLevel) {
    StartWith({{"fledgling", 3}});
    auto* xp = player()->GetComponent<Player::PlayerXP>();
    const float before = xp->xp;
    xp->GainXP(1.0f);
    EXPECT_FLOAT_EQ(xp->xp - before, 1.12f);
    std::vector<int> heartsPerLevel;
    const int hearts = HeartsOnTheGround();
    while (xp->level < 6) {
        xp->GainXP((xp->xpToLevel() - xp->xp) / xp->xpMultiplier.Modify(1.0f) + 0.01f);
        // The card menu pauses the night: Enter takes the card it offers first.
        for (int i = 0; i < 40 && PauseController::isPaused(); ++i) {
            engine::InputSystem::Get().script().Tap("<Keyboard>/enter");
            Play(0.1f);
        }
        ASSERT_FALSE(PauseController::isPaused());
        Play(0.15f);
        heartsPerLevel.push_back(HeartsOnTheGround() - hearts);
    }
    EXPECT_EQ(heartsPerLevel, (std::vector<int>{0, 0, 0, 1, 1}));
}

TEST_F(RuneEffectsTest, SmoulderLeavesABurningPatchOnItsCooldown) {
    StartWith({{"smoulder", 2}});
    auto* rune = Attached<SpawnerRune>();
    ASSERT_NE(rune, nullptr);
    EXPECT_FLOAT_EQ(rune->cooldown(), 4.8f);
    Play(4.6f);
    EXPECT_EQ(ActiveNamed("Smoulder"), 0);
    Play(0.4f);
    EXPECT_EQ(ActiveNamed("Smoulder"), 1);
}

// A dead enemy that burned passes the fire on; one both burning and frozen passes both.
TEST_F(RuneEffectsTest, ContagionSpreadsTheStatusOfTheDead) {
    StartWith({{"contagion", 5}});
    Attached<SpreadStatusRune>()->spreadChancePerLevel = 0.2f;  // certain at level 5
    Play(0.1f);
    engine::GameObject* plain = Enemy();
    plain->GetComponent<Health>()->AutoKill(true);
    EXPECT_EQ(ActiveNamed("BurnSpread") + ActiveNamed("FreezeSpread"), 0);
    engine::GameObject* both = Enemy();
    both->GetComponent<Health>()->HP = 1000;
    BurnSystem::SharedInstance->Burn(both, 1);
    FreezeSystem::SharedInstance->Freeze(both);
    both->GetComponent<Health>()->AutoKill(true);
    EXPECT_EQ(ActiveNamed("BurnSpread"), 1);
    EXPECT_EQ(ActiveNamed("FreezeSpread"), 1);
}

// Dropping to one heart: untouchable for the level's seconds, then the rune is gone.
TEST_F(RuneEffectsTest, LastStandSavesOncePerRun) {
    StartWith({{"last_stand", 2}});
    Player::PlayerHealth* h = health();
    h->SetHP(2);
    EXPECT_FALSE(h->isInvincible.value());
    h->SetHP(1);
    EXPECT_TRUE(h->isInvincible.value());
    Play(1.9f);
    EXPECT_TRUE(h->isInvincible.value());
    Play(0.3f);
    EXPECT_FALSE(h->isInvincible.value());
    EXPECT_EQ(Attached<LastStandRune>(), nullptr);
    h->SetHP(3);
    h->SetHP(1);
    EXPECT_FALSE(h->isInvincible.value()) << "once per run";
}

TEST_F(RuneEffectsTest, SecondWindStopsTheFightHealsAndOnlyOnce) {
    StartWith({{"second_wind", 1}});
    Player::PlayerHealth* h = health();
    h->SetHP(1);
    EXPECT_TRUE(PauseController::isPaused());
    EXPECT_TRUE(h->isInvincible.value());
    engine::testkit::RunUntil([] { return !PauseController::isPaused(); }, 3.0f);
    EXPECT_FALSE(PauseController::isPaused());
    EXPECT_EQ(h->hp(), 3);
    Play(0.2f);
    EXPECT_FALSE(h->isInvincible.value());
    EXPECT_EQ(Attached<SecondWindRune>(), nullptr);
    h->SetHP(2);
    h->SetHP(1);
    EXPECT_FALSE(PauseController::isPaused()) << "once per run";
    EXPECT_EQ(h->hp(), 1);
}

// An enemy bolt flying at the player strikes the ward instead of a heart; the ward
// comes back after its recharge.
TEST_F(RuneEffectsTest, WardingStoneStopsAnEnemyShotThenRecharges) {
    StartWith({{"warding_stone", 2}});
    auto* ward = Attached<ProjectileShieldRune>();
    ASSERT_NE(ward, nullptr);
    EXPECT_FLOAT_EQ(ward->rechargeTime(), 9.0f);
    Player::PlayerHealth* h = health();
    const int hp = h->hp();
    engine::GameObject* bolt = engine::Instantiate(engine::AssetDatabase::LoadTemplate("templates/enemies/EnemyBullet.json"));
    const engine::Vector3 at = player()->transform()->position();
    bolt->transform()->SetPosition(at + engine::Vector3{3, 0, 0});
    bolt->GetComponent<MoveComponent2D>()->SetVector({-8, 0});
    engine::testkit::RunUntil([&] { return !bolt->activeSelf(); }, 2.0f);
    EXPECT_FALSE(bolt->activeSelf()) << "the bolt struck something";
    EXPECT_EQ(h->hp(), hp);
    EXPECT_FALSE(ward->up());
    EXPECT_FALSE(ward->sprite->enabled());
    Play(8.8f);
    EXPECT_FALSE(ward->up());
    Play(0.4f);
    EXPECT_TRUE(ward->up()) << "9 s at level 2";
    EXPECT_TRUE(ward->sprite->enabled());
}

// The hearth rune deals one brazier per level around the player's heels; each burns
// the enemies that come near.
TEST_F(RuneEffectsTest, HearthCarriesABrazierPerLevelThatBurnsWhatComesNear) {
    StartWith({{"hearth", 3}});
    const auto braziers = player()->gameObject()->GetComponentsInChildren<PeriodicallyBurnArea>();
    ASSERT_EQ(braziers.size(), 3u);
    for (size_t i = 0; i < braziers.size(); ++i) {
        const engine::Vector3 at = braziers[i]->transform()->localPosition();
        EXPECT_NEAR(at.magnitude(), engine::Vector3(-0.7f, -0.35f, 0).magnitude(), 1e-3f) << "at the heels";
        for (size_t j = 0; j < i; ++j)
            EXPECT_GT((at - braziers[j]->transform()->localPosition()).magnitude(), 0.5f) << "not stacked on each other";
    }
    engine::GameObject* near = Enemy("Enemy", player()->transform()->position() + engine::Vector3{1.5f, 0, 0});
    near->GetComponent<Health>()->HP = 1000;
    engine::GameObject* far = Enemy("Enemy", player()->transform()->position() + engine::Vector3{12, 0, 0});
    far->GetComponent<Health>()->HP = 1000;
    Play(1.2f);
    EXPECT_TRUE(BurnSystem::SharedInstance->IsBurning(near));
    EXPECT_FALSE(BurnSystem::SharedInstance->IsBurning(far));
}

// The blessing hands out the shipped holy shield card: the player carries its shield
// from the first moment, its recharge shortened by the level, and it turns a blow aside.
TEST_F(RuneEffectsTest, BlessingStartsTheNightWithTheHolyShield) {
    StartWith({{"blessing", 2}});
    auto* card = engine::AssetDatabase::Load<PowerupSystem::Powerup>("data/powerups/HolyShield.json");
    ASSERT_NE(card, nullptr);
    Play(0.2f);
    EXPECT_TRUE(player()->playerPerks->Has(card));
    for (const auto& item : PowerupSystem::PowerupGenerator::Instance->powerupPool)
        EXPECT_NE(item.powerup, card) << "no longer offered at level-ups";
    const auto shields = player()->gameObject()->GetComponentsInChildren<Player::PreventDamage>();
    ASSERT_EQ(shields.size(), 1u);
    const float base = engine::AssetDatabase::LoadTemplate("templates/powerups/HolyShield.json")->GetComponent<Player::PreventDamage>()->cooldownTime;
    EXPECT_FLOAT_EQ(shields[0]->cooldownTime, base - 2 * 2.0f);
    Play(0.2f);
    Player::PlayerHealth* h = health();
    const int hp = h->hp();
    engine::GameObject* biter = Enemy();
    h->Contact(biter);
    EXPECT_EQ(h->hp(), hp) << "the first blow is turned aside";
    Play(0.6f);
    h->Contact(biter);
    EXPECT_EQ(h->hp(), hp - 1) << "the next one, while it recharges, lands";
}

// Enemies in the player's sight take more damage; the sight-wide area is a trigger, so
// it pushes none of them, and an enemy that leaves the sight loses the mark.
TEST_F(RuneEffectsTest, HuntersSightMarksEnemiesInSightWithoutPushingThem) {
    StartWith({{"hunters_sight", 4}});
    const engine::Vector3 me = player()->transform()->position();
    engine::GameObject* seen = Enemy("Enemy", me + engine::Vector3{5, 0, 0});
    engine::GameObject* unseen = Enemy("Enemy", me + engine::Vector3{40, 0, 0});
    for (engine::GameObject* e : {seen, unseen}) e->GetComponent<Health>()->HP = 1000;
    Play(0.1f);
    const engine::Vector3 placed = seen->transform()->position();
    Play(0.3f);
    EXPECT_LT((seen->transform()->position() - placed).magnitude(), 0.01f) << "nothing pushed";
    seen->GetComponent<Health>()->TakeDamage(DamageType::Bullet, 10, 1);
    unseen->GetComponent<Health>()->TakeDamage(DamageType::Bullet, 10, 1);
    EXPECT_EQ(seen->GetComponent<Health>()->HP, 1000 - 12) << "+5% per level at level 4";
    EXPECT_EQ(unseen->GetComponent<Health>()->HP, 1000 - 10);
    seen->transform()->SetPosition(me + engine::Vector3{40, 5, 0});
    Play(0.2f);
    seen->GetComponent<Health>()->TakeDamage(DamageType::Bullet, 10, 1);
    EXPECT_EQ(seen->GetComponent<Health>()->HP, 1000 - 22) << "out of sight, no mark";
}

}  // namespace
}  // namespace kelvane::testing
