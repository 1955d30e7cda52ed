// The actions the first powerups use: composites, stat boosts that end, damage shares and
// the player's resources.
#include <set>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/perks/PerkScene.h"
#include "perks/actions/CompositeActions.h"
#include "perks/actions/DamageActions.h"
#include "perks/actions/PlayerActions.h"

namespace kelvane::PerkSystem::testing {
namespace {

using namespace Actions;

// Runs perk actions one at a time on a small scene and checks what they did to the enemies, the
// stats, the gun, the ammo and the health that PerkScene provides. Actions that wrap another one
// are given a counting action, which records its targets, so that timing and targeting can be
// tested apart from any effect. Timed actions move on only when the test steps frames, and
// shot-bound ones when it invokes the gun's OnShoot.
class ActionTest : public PerkScene {
public:
    // The area action looks for colliders, so the radius counts: an enemy is reached when its edge
    // is inside the circle, even if its centre is not.
    engine::GameObject* SolidEnemy(const std::string& name, int maxHP, engine::Vector2 at, float radius = 0.3f) {
        engine::GameObject* go = MakeEnemy(name, maxHP, at);
        go->AddComponent<engine::CircleCollider2D>()->radius = radius;
        return go;
    }
    // Puts a counting action inside the outer one and hands back a plain pointer to it. The outer
    // action owns it, so the pointer is good only while that lives. It has to be taken before the
    // move, which leaves the local pointer empty.
    template <class T>
    static std::unique_ptr<T> Wrap(std::unique_ptr<T> outer, CountingAction** inner) {
        auto counting = std::make_unique<CountingAction>();
        *inner = counting.get();
        outer->action = std::move(counting);
        return outer;
    }
};

TEST_F(ActionTest, AreaTargetActivatesOnEveryEnemyTouchingTheCircle) {
    engine::GameObject* centre = engine::GameObject::Create("Centre");
    engine::GameObject* onPoint = SolidEnemy("OnPoint", 10, {0, 0});
    engine::GameObject* near = SolidEnemy("Near", 10, {1.5f, 0});
    SolidEnemy("Far", 10, {5, 0});
    // No frame runs before the query, so the colliders have to be brought to their objects'
    // positions by hand.
    engine::Physics2D::SyncTransforms();
    struct Case {
        float range;
        std::set<engine::GameObject*> expected;
    };
    // A range of 0 still finds the enemy whose collider covers the centre point. With 1.3 the one
    // at 1.5 is reached as well, because its radius of 0.3 brings its edge to 1.2.
    for (const Case& c : {Case{0.0f, {onPoint}}, Case{1.3f, {onPoint, near}}}) {
        CountingAction* inner = nullptr;
        auto area = Wrap(std::make_unique<AreaTargetAction>(), &inner);
        area->range = c.range;
        area->Init();
        EXPECT_EQ(inner->inits, 1);
        area->Activate(centre);
        EXPECT_EQ(std::set<engine::GameObject*>(inner->targets.begin(), inner->targets.end()), c.expected) << c.range;
        // The set above hides repeats, so the count shows that no enemy was hit twice.
        EXPECT_EQ(inner->count(), static_cast<int>(c.expected.size()));
    }
}

TEST_F(ActionTest, RepeatAndDelayRunOnThePlayersScaledTime) {
    CountingAction* repeated = nullptr;
    auto repeat = Wrap(std::make_unique<RepeatAction>(), &repeated);
    repeat->numOfActivations = 3;
    repeat->delayBetweenActivations = 0.5f;
    CountingAction* delayed = nullptr;
    auto delay = Wrap(std::make_unique<DelayActivateAction>(), &delayed);
    delay->delayTime = 0.75f;
    engine::GameObject* target = MakeEnemy("Target", 10);
    repeat->Activate(target);
    delay->Activate(target);
    EXPECT_EQ(repeated->count(), 1) << "the first activation is immediate";
    std::vector<int> counts;
    for (int step = 0; step < 4; ++step) {  // to 0.4, 0.8, 1.2, 1.6 s
        Frame(24);
        // Packs both counts into one number, the repeats as tens and the delayed ones as units.
        // Repeats fall at 0, 0.5 and 1.0 s and the delayed one at 0.75 s, so 0.8 s gives 21 and
        // 1.2 s gives 31.
        counts.push_back(repeated->count() * 10 + delayed->count());
        // A hundred frames at time scale 0 add nothing to either timer, so the third repeat still
        // waits for 1.0 s of scaled time.
        if (step == 1) engine::Time::timeScale = 0, Frame(100), engine::Time::timeScale = 1;  // a pause stretches it
    }
    EXPECT_EQ(counts, (std::vector<int>{10, 21, 31, 31}));
    EXPECT_EQ(delayed->targets, std::vector<engine::GameObject*>{target});
}

TEST_F(ActionTest, SingleShotBoostLastsUntilTheNextShotAndLeavesTheStatAsItWas) {
    const StatMod& damage = (*stats)[StatType::BulletDamage];
    const StatMod& count = (*stats)[StatType::Projectiles];
    SingleShotModStatAction action;
    action.statChanges = {{StatType::BulletDamage, false, 0, -0.3f}, {StatType::Projectiles, true, 2, 0}};
    action.Init();
    const float before = damage.Modify(10);
    action.Activate(nullptr);
    // If the two added up, the damage would fall below 7 and the projectile bonus would be 4.
    action.Activate(nullptr);  // lost while active
    EXPECT_FLOAT_EQ(damage.Modify(10), 7.0f);
    EXPECT_EQ(count.FlatBonus(), 2);
    gun->OnShoot.Invoke();
    EXPECT_FLOAT_EQ(damage.Modify(10), before);
    EXPECT_EQ(count.FlatBonus(), 0);
    // The boost has already ended. Taking it off a second time would push the bonus to -2.
    gun->OnShoot.Invoke();
    EXPECT_EQ(count.FlatBonus(), 0);
}

TEST_F(ActionTest, DamageActionsShareTheGunsDamageAndSpareChampions) {
    engine::GameObject* enemy = MakeEnemy("Slime", 100);
    Health* h = enemy->GetComponent<Health>();
    DealBulletDamageAction half;
    half.damageType = DamageType::Bullet;
    half.damageMulti = 0.5f;
    half.Activate(enemy);
    // The 5 is halved to 2.5, and 2 HP are lost.
    EXPECT_EQ(h->HP, 98) << "base floor(0.5 x 10) = 5, then x 0.5 again after the tweaks";

    struct Case {
        const char* tag;
        int expectedLoss;
    };
    // Of 100 HP an ordinary enemy loses the 25 percent share. The other two tags both get the
    // champion share of 5 percent.
    for (const Case& c : {Case{"Enemy", 25}, Case{"Champion", 5}, Case{"EnemyPassive", 5}}) {
        engine::GameObject* target = MakeEnemy(c.tag, 100);
        target->tag = c.tag;
        PercentDamageAction percent;
        percent.damageType = DamageType::Bullet;
        percent.percentDamage = 0.25f;
        percent.championPercentDamage = 0.05f;
        percent.Activate(target);
        EXPECT_EQ(100 - target->GetComponent<Health>()->HP, c.expectedLoss) << c.tag;
    }

    engine::GameObject* champion = MakeEnemy("Boss", 100);
    champion->tag = "EnemyChampion";
    AutoKillAction kill;
    kill.Activate(champion);
    EXPECT_FALSE(champion->GetComponent<Health>()->isDead());
    // The same action that spared the champion kills this enemy outright, although 98 HP are left.
    kill.Activate(enemy);
    EXPECT_TRUE(h->isDead());
    kill.Activate(nullptr);  // nothing to do, nothing breaks
}

TEST_F(ActionTest, PlayerResourceActions) {
    health->SetHP(3);
    HealPlayerAction heal;
    heal.healAmount = 2;
    heal.Activate(nullptr);
    EXPECT_EQ(health->hp(), 5);

    // Leaves 1 round, so the refill of 3 gives 4.
    ammo->UseAmmo(5);
    RefillAmmoAction refill;
    refill.refillAmount = 3;
    refill.Activate(nullptr);
    EXPECT_EQ(ammo->amount, 4);

    SHPToMHPAction trade;
    // Called first without a soul heart to trade, then with one, which is used up for one more
    // point of maximum HP.
    trade.Activate(nullptr);
    EXPECT_EQ((*stats)[StatType::MaxHP].FlatBonus(), 0) << "no soul heart: nothing changes";
    health->SetSHP(1);
    trade.Activate(nullptr);
    EXPECT_EQ(health->shp(), 0);
    EXPECT_EQ((*stats)[StatType::MaxHP].FlatBonus(), 1);

    DoubleBaseNumProjectilesAction twice;
    twice.Activate(nullptr);
    TripleBaseAmmoAction triple;
    triple.Activate(nullptr);
    // Three times a base of 6. The projectile bonus below is 1 because doubling adds the base
    // number once more, and the base is 1.
    EXPECT_EQ(gun->maxAmmo(), 18);
    EXPECT_EQ((*stats)[StatType::Projectiles].FlatBonus(), 1);

    ModStatAction onNothing;
    onNothing.statChanges = {{StatType::Spread, true, 3, 0}};
    onNothing.Activate(MakeEnemy("NoStats", 5));  // warns and does nothing
    onNothing.Activate(playerObject);
    EXPECT_EQ((*stats)[StatType::Spread].FlatBonus(), 3);
}

TEST_F(ActionTest, OverlappingInvincibilityLastsUntilTheLastOneEnds) {
    InvincibleAction action;
    action.duration = 1.0f;
    action.Init();
    action.Activate(nullptr);
    Frame(30);
    // Starts at 0.5 s and so ends at 1.5 s, while the first ends at 1.0 s. A plain flag would be
    // cleared by the first one's end, and the check at 1.17 s would fail.
    action.Activate(nullptr);
    Frame(40);  // 1.17 s: the first has ended
    EXPECT_TRUE(health->isInvincible.value());
    Frame(30);  // 1.67 s: both have
    EXPECT_FALSE(health->isInvincible.value());
}

}  // namespace
}  // namespace kelvane::PerkSystem::testing
