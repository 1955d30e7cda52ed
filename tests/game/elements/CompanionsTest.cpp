// What inflicts and what reacts: on-hit chances, contacts, area burners, reactions to the
// systems' notifications, thunder and smite companions, and the elemental perk actions.
#include <functional>

#include "combat/DamagePopupSpawner.h"
#include "combat/Projectile.h"
#include "combat/pools/DamageTypeColors.h"
#include "engine/render/WorldText.h"
#include "combat/elements/AreaBurners.h"
#include "combat/elements/Smite.h"
#include "combat/elements/StatusOnContact.h"
#include "combat/elements/StatusOnHit.h"
#include "combat/elements/StatusReactions.h"
#include "combat/elements/ThunderCompanions.h"
#include "engine/physics/Collision2D.h"
#include "game/elements/ElementScene.h"
#include "perks/actions/ElementActions.h"

namespace kelvane::Elements::testing {
namespace {

// Builds an action, lets the test set its fields and activates it once. The action is gone on
// return, so what the tests check afterwards is held by the target or the element systems. The
// target is null for actions that tune a system.
template <class A, class F>
void RunAction(F setup, engine::GameObject* target) {
    A action;
    setup(action);
    action.Activate(target);
}

class CompanionsTest : public ElementScene {
public:
    template <class T>
    T* Carry() {
        engine::GameObject* go = engine::GameObject::Create("Carrier");
        // Each companion gets its own carrier under the player. Parenting comes before
        // AddComponent, so the component finds the player above it from the start.
        go->transform()->SetParent(playerObject->transform(), false);
        return go->AddComponent<T>();
    }
    // Stands in for a projectile: the player is the sender and the struck enemy the argument.
    void Hit(engine::GameObject* enemy) { PostNotification(playerObject, Projectile::ImpactEvent, enemy); }
    static int HP(engine::GameObject* g) { return g->GetComponent<Health>()->HP; }
};

TEST_F(CompanionsTest, OnHitChancesInflictOnEveryHitAtOneAndNeverAtZero) {
    // The chances are the two ends of the range, so the outcome does not hang on a random draw.
    for (float chance : {1.0f, 0.0f}) {
        SCOPED_TRACE(chance);
        auto* b = Carry<BurnOnHit>();
        b->chanceToHit = chance;
        b->burnDamge = 2;
        auto* c = Carry<CurseOnHit>();
        c->chanceToHit = chance;
        auto* f = Carry<FreezeOnHit>();
        f->chanceToHit = chance;
        auto* t = Carry<ThunderOnHit>();
        t->chanceToHit = chance;
        t->baseDamage = 4;
        Frame();
        engine::GameObject* foe = Foe(chance > 0 ? "Hit" : "Spared", 100);
        Frame();
        Hit(foe);
        PostNotification(engine::GameObject::Create("Summon"), Projectile::ImpactEvent, foe);  // not the player's hit
        const bool expect = chance > 0;
        EXPECT_EQ(burn->IsBurning(foe), expect);
        EXPECT_EQ(curse->IsCursed(foe), expect);
        EXPECT_EQ(freeze->IsFrozen(foe), expect);
        // One bolt of 4 leaves 96; a bolt answering the summon's hit as well would leave 92.
        EXPECT_EQ(HP(foe), expect ? 96 : 100) << "one bolt";
        // The carriers have to go, or those with chance 1 would still act on the enemy of the
        // chance 0 round.
        for (engine::Component* comp : std::initializer_list<engine::Component*>{b, c, f, t}) engine::Object::Destroy(comp->gameObject());
        Seconds(3);
    }
}

TEST_F(CompanionsTest, BurnBelowAmmoThresholdTurnsOnAtAQuarterAndOffAfterAReload) {
    gunData->maxAmmo = 12;
    // Fills the magazine to the new maximum; the threshold is then 0.25 x 12 = 3 rounds.
    ammo->Reload();
    auto* b = Carry<BurnOnHitBelowAmmoThreshold>();
    b->percentThreshold = 0.25f;
    b->burnDamge = 1;
    b->burnDamageBelowThreshold = 6;
    int on = 0, off = 0;
    b->onActivate.AddListener(engine::Event<>::Handler(&on, [&on] { ++on; }));
    b->onDeactivate.AddListener(engine::Event<>::Handler(&off, [&off] { ++off; }));
    Frame();
    engine::GameObject* a = Foe("A", 100);
    engine::GameObject* z = Foe("Z", 100, {4, 0});
    Hit(a);
    EXPECT_EQ(burn->EntryOf(a)->damage, 1);
    // Twelve less eight leaves 4, still above 3. The ninth round reaches 3 exactly, and that
    // already counts as below.
    for (int i = 0; i < 8; ++i) ammo->UseAmmo(1);
    EXPECT_FALSE(b->_active) << "4 of 12 left";
    ammo->UseAmmo(1);
    EXPECT_TRUE(b->_active) << "3 of 12 left";
    // A second enemy that is not burning yet, so its entry shows the 6 alone without the first
    // burn mixed in.
    Hit(z);
    EXPECT_EQ(burn->EntryOf(z)->damage, 6);
    ammo->Reload();
    EXPECT_FALSE(b->_active);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(off, 1);
}

TEST_F(CompanionsTest, FreezeOrHarmFreezesFirstThenHarmsWhileFrozen) {
    engine::GameObject* zone = engine::GameObject::Create("IcyBullet");
    auto* f = zone->AddComponent<FreezeOrHarm>();
    f->hitTag = "Enemy";
    f->damageAmount = 7;
    Frame();
    engine::GameObject* foe = Foe("Foe", 100);
    engine::Collision2D contact;
    contact.gameObject = foe;
    f->OnCollisionEnter2D(contact);
    EXPECT_TRUE(freeze->IsFrozen(foe));
    EXPECT_EQ(HP(foe), 100);
    // The enemy is frozen now, so each further contact harms: 100 - 7 - 7 = 86.
    f->OnCollisionEnter2D(contact);
    f->OnCollisionEnter2D(contact);
    EXPECT_EQ(HP(foe), 86);
}

TEST_F(CompanionsTest, AnAreaBurnerBurnsTwoOfFiveEachTick) {
    engine::GameObject* zone = engine::GameObject::Create("FireZone");
    zone->transform()->SetPosition({10, 10, 0});
    auto* area = zone->AddComponent<PeriodicallyBurnArea>();
    area->timePerTick = 0.5f;
    area->burnDamage = 1;
    area->rangeRadius = 2;
    // Spread from x = 10 to 11.2, all inside the radius of 2, so five are in reach and the count
    // of two comes from the burner itself.
    for (int i = 0; i < 5; ++i) Foe("Crowd" + std::to_string(i), 100, {10.0f + 0.3f * static_cast<float>(i), 10});
    Frame();
    Posts posts;
    Listen(posts, BurnSystem::InflictBurnEvent);
    // Just past the tick at 0.5 s; the second wait ends at 1.05 s, just past the next one.
    Seconds(0.55f);
    EXPECT_EQ(posts.args.size(), 2u);
    Seconds(0.5f);
    EXPECT_EQ(posts.args.size(), 4u);
}

TEST_F(CompanionsTest, BurnOnWalkCastsOncePerDistanceAndKeepsTheRest) {
    auto* walk = Carry<BurnOnWalk>();
    walk->distanceToCast = 2;
    walk->range = 1;
    walk->burnDamage = 2;
    Frame();
    // At the first cast, at 2 units, the enemy is 2.5 away and out of the range of 1; at the
    // second, at 4, it is 0.5 away.
    engine::GameObject* foe = Foe("Foe", 100, {4.5f, 0});
    Frame();
    Posts posts;
    Listen(posts, BurnSystem::InflictBurnEvent);
    // Nine steps of 0.5 walk 4.5 units: casts at 2 and 4 use up four, and the remaining 0.5 stays
    // in the counter for the next.
    for (int i = 1; i <= 9; ++i) {
        playerObject->transform()->SetPosition({0.5f * static_cast<float>(i), 0, 0});
        Frame();
    }
    EXPECT_EQ(posts.args.size(), 1u) << "only the second cast, at 4 units, reaches the enemy";
    EXPECT_NEAR(walk->_distanceCtr, 0.5f, 1e-4);
    EXPECT_TRUE(burn->IsBurning(foe));
}

TEST_F(CompanionsTest, ReactionsAnswerTheSystemsNotifications) {
    auto* onFreeze = Carry<BurnOnFreeze>();
    onFreeze->burnDamage = 3;
    auto* shards = Carry<DamageOnFreeze>();
    shards->percentDamage = 0.1f;
    shards->championPercentDamage = 0.01f;
    Carry<BurnOnLightning>();
    auto* warm = Carry<HealOnBurn>();
    warm->chanceToHeal = 1;
    auto* onBurn = Carry<OnBurnEvent>();
    int burns = 0;
    onBurn->onBurn.AddListener(engine::Event<>::Handler(&burns, [&burns] { ++burns; }));
    Frame();
    // Low enough to leave room for healing. Two burns at chance 1 give a heart each, 2 + 2 = 4.
    health->SetHP(2);
    engine::GameObject* foe = Foe("Foe", 55);
    engine::GameObject* struck = Foe("Struck", 100, {8, 8});
    Frame();
    // One freeze sets off two companions: damage of 5.5 floored to 5, and a burn of 3. That burn
    // posts in turn, which feeds the healer and the counter.
    freeze->Freeze(foe);
    EXPECT_EQ(HP(foe), 50) << "10 % of 55, floored";
    EXPECT_EQ(burn->EntryOf(foe)->damage, 3);
    thunder->GenerateAt(struck, 1);
    EXPECT_EQ(burn->EntryOf(struck)->damage, 3);
    EXPECT_EQ(burns, 2);
    EXPECT_EQ(health->hp(), 4);
}

TEST_F(CompanionsTest, DamageBoostsApplyToCursedAndFrozenEnemiesOnly) {
    Carry<DamageBoostAgainstCursed>()->damageBoost = 0.5f;
    Carry<DamageBoostAgainstFrozen>()->damageBoost = 1.0f;
    Frame();
    engine::GameObject* plain = Foe("Plain", 100);
    engine::GameObject* cursed = Foe("Cursed", 100, {4, 0});
    engine::GameObject* frozen = Foe("Frozen", 100, {5, 0});
    curse->Curse(cursed);
    freeze->Freeze(frozen);
    // The same blow of 10 on each: plain 10, cursed 10 x 1.5 = 15, frozen 10 x 2 = 20. No time
    // passes after the curse, so its own damage is not yet in the count.
    for (engine::GameObject* g : {plain, cursed, frozen}) g->GetComponent<Health>()->TakeDamage(DamageType::Bullet, 10, 1.0f);
    EXPECT_EQ(HP(plain), 90);
    EXPECT_EQ(HP(cursed), 85);
    EXPECT_EQ(HP(frozen), 80);
}

TEST_F(CompanionsTest, CurseKillsBuildABulletDamageBuff) {
    auto* buff = Carry<DamageBuffOnCurseKill>();
    buff->damageBuff = 0.1f;
    buff->numKillsPerBuff = 2;
    Frame();
    // Each enemy has 5 health, so the curse kills it when it goes off within the second that
    // follows.
    for (int i = 0; i < 5; ++i) curse->Curse(Foe("Weak" + std::to_string(i), 5, {static_cast<float>(i), 3}));
    Seconds(1);
    // Five kills at two per buff give two buffs of 0.1 and leave one kill in the counter.
    EXPECT_NEAR((*stats)[StatType::BulletDamage].MultiplierBonus(), 0.2f, 1e-5);
    EXPECT_EQ(buff->_killCounter, 1);
}

TEST_F(CompanionsTest, EveryNthStrikeIsBoostedAndRefundsARound) {
    auto* nth = Carry<ExtraDamageEveryNthThunder>();
    nth->activationThreshold = 3;
    nth->damageBonus = 1.0f;
    Frame();
    // Spent first so that the refund has room: 6 - 3 + 1 = 4.
    ammo->UseAmmo(3);
    engine::GameObject* foe = Foe("Foe", 1000, {6, 6});
    Frame();
    // The third strike doubles 10 to 20 and starts the count over, so the fourth deals 10 again
    // and leaves the counter at 1.
    std::vector<int> dealt;
    for (int i = 0; i < 4; ++i) {
        const int before = HP(foe);
        thunder->GenerateAt(foe, 10);
        dealt.push_back(before - HP(foe));
    }
    EXPECT_EQ(dealt, (std::vector<int>{10, 10, 20, 10}));
    EXPECT_EQ(ammo->amount, 4);
    EXPECT_EQ(nth->_counter, 1);
}

TEST_F(CompanionsTest, APassiveSmiteStrikesOncePerEmptiedMagazineWithItsScalingAndRewards) {
    auto* smite = Carry<SmitePassive>();
    smite->range = 3;
    smite->baseDamage = 5;
    Carry<SmiteHPDamageScaling>();
    auto* gain = Carry<GainMaxHPOnSmiteKill>();
    // These rewards count strikes, not deaths: both enemies in range live on at 155, and the two
    // strikes still earn the container.
    gain->killsToGainMHP = 2;
    gain->mhpGainCap = 1;
    auto* heal = Carry<HealOnSmiteKill>();
    heal->killsToHeal = 3;
    Frame();
    // Fixes the scaling at 5 + 10 x 4 = 45 per strike, which takes 200 to 155.
    health->SetHP(4);
    engine::GameObject* a = Foe("A", 200, {1, 0});
    engine::GameObject* b = Foe("B", 200, {0, 1});
    engine::GameObject* away = Foe("Away", 200, {6, 0});
    Frame();
    // Six rounds empty the magazine, and that is what sets the smite off.
    for (int i = 0; i < 6; ++i) ammo->UseAmmo(1);
    Seconds(0.5f);
    EXPECT_EQ(HP(a), 155) << "5 + 10 per heart, at 4 hearts";
    EXPECT_EQ(HP(b), 155);
    EXPECT_EQ(HP(away), 200);
    EXPECT_EQ(health->maxHP(), 7) << "two strikes: one container";
    ammo->Reload();
    Seconds(0.5f);
    EXPECT_EQ(HP(a), 155) << "a reload smites nothing";
    // A second volley of two strikes: the cap of 1 refuses another container, while the heal count
    // reaches 3, pays out and ends at 1.
    for (int i = 0; i < 6; ++i) ammo->UseAmmo(1);
    Seconds(0.5f);
    EXPECT_EQ(health->maxHP(), 7) << "the cap holds";
    EXPECT_EQ(heal->_killCounter, 1) << "four strikes: one heal at the third";
}

TEST_F(CompanionsTest, ElementalActionsInflictAndTune) {
    using namespace PerkSystem::Actions;
    engine::GameObject* foe = Foe("Foe", 500, {7, 7});
    Frame();
    RunAction<ApplyBurnAction>([](ApplyBurnAction& a) { a.burnDamage = 4; }, foe);
    // Burns on the same enemy add up, so the checks run 4, then 4 + 10 = 14, then 14 + 3 = 17.
    EXPECT_EQ(burn->EntryOf(foe)->damage, 4);
    ApplyBurnEqualToBulletDamageAction b;
    b.damageMultiplier = 0.5f;
    b.Activate(foe);  // half the curse's blow of 20
    EXPECT_EQ(burn->EntryOf(foe)->damage, 14);
    ApplyBurnEqualToCurseDamageAction g;
    g.damageMultiplier = 0.3f;
    g.Activate(foe);  // 0.3 × the gun's 10
    EXPECT_EQ(burn->EntryOf(foe)->damage, 17);
    ApplyCurse{}.Activate(foe);
    EXPECT_TRUE(curse->IsCursed(foe));
    ApplyFreezeAction{}.Activate(foe);
    EXPECT_TRUE(freeze->IsFrozen(foe));
    RunAction<ModBurnDurationAction>([](ModBurnDurationAction& a) { a.burnDurationMulti = 1; }, nullptr);
    EXPECT_NEAR(burn->burnDuration(), 8.1f, 1e-5);
    RunAction<ModFreezeDurationAction>([](ModFreezeDurationAction& a) { a.freezeDurationMutli = 0.5f; }, nullptr);
    EXPECT_NEAR(freeze->durationMod.Modify(1.5f), 2.25f, 1e-5);
    RunAction<ModCurseDamageAction>([](ModCurseDamageAction& a) { a.damageMultiMod = 1; }, nullptr);
    // The blow goes from 20 to 30, not 40: the modifier of 1 adds the gun's 10 once more instead
    // of doubling the whole.
    EXPECT_EQ(curse->curseDamage(), 30);
    RunAction<ModCurseDurationAction>([](ModCurseDurationAction& a) { a.durationMod = 1; }, nullptr);
    EXPECT_NEAR(curse->duration, 1.7f, 1e-5);
    RunAction<ModThunderAreaAction>([](ModThunderAreaAction& a) { a.thunderAOEMod = 0.5f; }, nullptr);
    EXPECT_NEAR(thunder->radius(), 0.525f, 1e-5);
}

TEST_F(CompanionsTest, ShatteringOnlyBreaksFrozenTargets) {
    engine::GameObject* shard = engine::GameObject::Create("Shatter");
    shard->AddComponent<Harmful>();
    // Kept inactive as the model for the copies, so it is not itself counted as a live shatter.
    shard->SetActive(false);
    PerkSystem::Actions::ShatterFrozenAction shatter;
    shatter.shatterPrefab = shard;
    shatter.shatterPercentDamage = 0.3f;
    engine::GameObject* warm = Foe("Warm", 55);
    engine::GameObject* cold = Foe("Cold", 55, {4, 0});
    freeze->Freeze(cold);
    shatter.Activate(warm);
    // The unfrozen enemy brings out nothing, so the one live copy further down belongs to the
    // frozen enemy alone.
    EXPECT_EQ(Live("Shatter"), 0);
    shatter.Activate(cold);
    ASSERT_EQ(Live("Shatter"), 1);
    for (auto& s : pool->GetAllPooledObjects("Shatter"))
        if (s && s->activeSelf()) {
            // 0.3 x 55 = 16.5, cut to 16, and the copy stands at the frozen enemy's place, x = 4.
            EXPECT_EQ(s->GetComponent<Harmful>()->damageAmount, 16);
            EXPECT_EQ(s->transform()->position().x, 4.0f);
        }
}

}  // namespace
}  // namespace kelvane::Elements::testing

namespace kelvane::Elements::testing {
namespace {

class ContactsTest : public ElementScene {};

// One contact component: how to add it, how to tell that it took effect, and the touched enemy's
// health afterwards. The last case harms for 10 x 0.5 = 5, hence 95.
struct ContactCase {
    const char* name;
    std::function<void(engine::GameObject*)> add;
    std::function<bool(ElementScene&, engine::GameObject*)> inflicted;
    int hpAfter;
};

TEST_F(ContactsTest, ContactComponentsInflictOnWhatTheyTouchWhenItsTagMatches) {
    const std::vector<ContactCase> cases = {
        {"burn", [](engine::GameObject* z) { auto* c = z->AddComponent<BurnOnCollision>(); c->hitTag = "Enemy"; c->burnDamage = 3; },
         [](ElementScene& s, engine::GameObject* g) { return s.burn->IsBurning(g); }, 100},
        {"freeze", [](engine::GameObject* z) { z->AddComponent<FreezeOnCollision>()->hitTag = "Enemy"; },
         [](ElementScene& s, engine::GameObject* g) { return s.freeze->IsFrozen(g); }, 100},
        {"curse", [](engine::GameObject* z) { z->AddComponent<CurseOnCollision>(); },
         [](ElementScene& s, engine::GameObject* g) { return s.curse->IsCursed(g); }, 100},
        {"curse and harm for half the gun", [](engine::GameObject* z) { z->AddComponent<CurseAndHarmOnContact>()->multiplier = 0.5f; },
         [](ElementScene& s, engine::GameObject* g) { return s.curse->IsCursed(g); }, 95},
    };
    int n = 0;
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* zone = engine::GameObject::Create("Zone");
        c.add(zone);
        Frame();
        ++n;
        // Names and positions move on with n, so the enemies of earlier cases stay apart from this
        // one.
        engine::GameObject* foe = Foe("Foe" + std::to_string(n), 100, {static_cast<float>(n), -4});
        engine::GameObject* friendly = Foe("Friend" + std::to_string(n), 100, {static_cast<float>(n), -6}, "Pickup");
        engine::Collision2D contact;
        contact.gameObject = foe;
        zone->GetComponent<StatusContact>()->OnCollisionEnter2D(contact);
        contact.gameObject = friendly;
        // The curse contacts take no tag: they curse whatever they touch.
        const bool tagged = std::string(c.name) == "burn" || std::string(c.name) == "freeze";
        zone->GetComponent<StatusContact>()->OnCollisionEnter2D(contact);
        EXPECT_TRUE(c.inflicted(*this, foe));
        EXPECT_EQ(c.inflicted(*this, friendly), !tagged);
        EXPECT_EQ(foe->GetComponent<Health>()->HP, c.hpAfter);
        engine::Object::Destroy(zone);
    }
}

TEST_F(ContactsTest, DamageNumbersTakeTheColourOfTheirElement) {
    engine::GameObject* number = Template("DamageNumber");
    auto* text = number->AddComponent<engine::WorldText>();
    auto* colors = number->AddComponent<DamageTypeColors>();
    colors->byType = {engine::Color::white(), engine::Color::white(), engine::Color::yellow(), engine::Color::red(),
                      engine::Color::blue(), engine::Color(0.7f, 0.3f, 1.0f)};
    (void)text;
    pool->AddObject("DamageNumber", number, 4, true);
    engine::GameObject* foe = Foe("Foe", 1000);
    auto* popups = foe->AddComponent<DamagePopupSpawner>();
    popups->popupOpTag = "DamageNumber";
    foe->GetComponent<Health>()->onHurt.AddListener(popups, &DamagePopupSpawner::OnDamageTaken);
    for (DamageType type : {DamageType::Burn, DamageType::Thunder, DamageType::Curse, DamageType::Smite, DamageType::Bullet}) {
        SCOPED_TRACE(DamageTypeName(type));
        foe->GetComponent<Health>()->TakeDamage(type, 3, 1.0f);
        engine::WorldText* shown = nullptr;
        for (auto& copy : pool->GetAllPooledObjects("DamageNumber"))
            if (copy && copy->activeSelf()) shown = copy->GetComponent<engine::WorldText>();
        ASSERT_NE(shown, nullptr);
        // Both sides use the same palette, so this checks that the popup applies it, not which
        // colour a type has.
        EXPECT_EQ(shown->color, colors->ColorOf(type));
        // Hidden again so that the search in the next round finds only the number of its own hit.
        for (auto& copy : pool->GetAllPooledObjects("DamageNumber"))
            if (copy) copy->SetActive(false);
    }
}

}  // namespace
}  // namespace kelvane::Elements::testing
