// Each trigger of the catalogue fires on its event and filter, with the target it names,
// and leaves its source on unequip.
#include <functional>

#include "combat/ExplosiveProjectile.h"
#include "combat/Projectile.h"
#include "engine/reflect/Reflect.h"
#include "game/perks/PerkScene.h"
#include "perks/triggers/NotificationTriggers.h"
#include "perks/triggers/PlayerEventTriggers.h"
#include "perks/triggers/TimeTriggers.h"
#include "upgrades/XPPickup.h"

namespace kelvane::PerkSystem::testing {
namespace {

using namespace Triggers;

class TriggerTest : public PerkScene {};

// The trigger knows summons by their registered type "Summon" and its SummonTypeID field.
// Until the summons themselves exist this stand-in carries both; once they do, the
// duplicate name is refused and these cases should move to the real one.
class StandInSummon : public engine::Behaviour {
public:
    std::string SummonTypeID;
};
ENGINE_TYPE_NAMED("Summon", StandInSummon, engine::Behaviour) { t.Field("SummonTypeID", &StandInSummon::SummonTypeID); }

// Builds a trigger of type T, lets setup adjust its fields, and returns it as a plain Trigger so
// that one table can hold different kinds. Without a setup the trigger keeps its default field
// values. T has to be named by the caller, since a generic lambda gives the compiler nothing to
// deduce it from.
template <class T>
std::unique_ptr<Trigger> Make(std::function<void(T&)> setup = {}) {
    auto t = std::make_unique<T>();
    if (setup) setup(*t);
    return t;
}

// One row of the player event table. The trigger is a factory rather than an object because each
// effect takes ownership of its trigger. The fire function runs twice, once equipped and once
// after unequip, so it must work from the reset state that the loop prepares and not rely on an
// earlier run.
struct PlayerEventCase {
    const char* name;
    std::function<std::unique_ptr<Trigger>()> trigger;
    /// Raises the events; returns the number of fires expected.
    std::function<int(TriggerTest&)> fire;
};

TEST_F(TriggerTest, PlayerEventTriggersFireOnTheirEventWithThePlayerAndLeaveOnUnequip) {
    // The magazine holds six rounds. Ten shots at every third give fires on 3, 6 and 9. Six single
    // uses pass through two left and two used once each, after the fourth and second use. The
    // refill row goes 6, 3, 5, 6 and fires only on the last step, when nothing counts as used any
    // more. The soul heart row that loses one must first gain two, and only the loss may fire.
    const std::vector<PlayerEventCase> cases = {
        {"every third shot", [] { return Make<OnShootTrigger>([](auto& t) { t.shotsToTrigger = 3; }); },
         [](TriggerTest& s) { for (int i = 0; i < 10; ++i) s.gun->OnShoot.Invoke(); return 3; }},
        {"shots to trigger 1 or less fires on every shot", [] { return Make<OnShootTrigger>(); },
         [](TriggerTest& s) { for (int i = 0; i < 4; ++i) s.gun->OnShoot.Invoke(); return 4; }},
        {"each reload", [] { return Make<OnReloadTrigger>(); },
         [](TriggerTest& s) { s.ammo->Reload(); s.ammo->Reload(); return 2; }},
        {"two rounds left", [] { return Make<OnAmmoRemainTrigger>([](auto& t) { t.ammoAmount = 2; }); },
         [](TriggerTest& s) { for (int i = 0; i < 6; ++i) s.ammo->UseAmmo(1); return 1; }},
        {"two rounds used", [] { return Make<OnAmmoUsedTrigger>([](auto& t) { t.ammoUsed = 2; }); },
         [](TriggerTest& s) { for (int i = 0; i < 6; ++i) s.ammo->UseAmmo(1); return 1; }},
        {"none used fires on a refill to full", [] { return Make<OnAmmoUsedTrigger>(); },
         [](TriggerTest& s) { s.ammo->UseAmmo(3); s.ammo->GainAmmo(2); s.ammo->GainAmmo(1); return 1; }},
        {"last round", [] { return Make<OnLastAmmoTrigger>(); },
         [](TriggerTest& s) { for (int i = 0; i < 6; ++i) s.ammo->UseAmmo(1); return 1; }},
        {"heal", [] { return Make<OnPlayerHealTrigger>(); }, [](TriggerTest& s) { s.health->Heal(1); return 1; }},
        {"hurt", [] { return Make<OnPlayerHurtTrigger>(); }, [](TriggerTest& s) { s.health->TakeDamage(1); return 1; }},
        {"soul heart gained", [] { return Make<OnSHPGainedTrigger>(); },
         [](TriggerTest& s) { s.health->SetSHP(2); return 1; }},
        {"soul heart lost", [] { return Make<OnSHPLostTrigger>(); },
         [](TriggerTest& s) { s.health->SetSHP(2); s.health->TakeDamage(1); return 1; }},
    };
    for (const PlayerEventCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts with a full magazine, no soul hearts and full HP. This comes before
        // Equip, because the reset itself reloads and changes health, which would add fires to the
        // rows that listen for those events. It also means that the heal row heals a player at
        // full HP and still expects a fire.
        ammo->Reload();
        health->SetSHP(0);
        health->SetHP(health->maxHP());
        CountingAction* action = nullptr;
        PerkEffect effect = Effect(c.trigger(), &action);
        effect.Equip(player);
        const int expected = c.fire(*this);
        EXPECT_EQ(action->count(), expected);
        // Every row expects at least one fire, so the count check above keeps this loop from
        // passing on an empty list.
        for (engine::GameObject* target : action->targets) EXPECT_EQ(target, playerObject);
        effect.UnEquip(player);
        // The same reset is repeated because the first run may have emptied the magazine or
        // changed the hearts. Without it, an unchanged count could come from events that no longer
        // occur rather than from the unequip.
        ammo->Reload();
        health->SetSHP(0);
        health->SetHP(health->maxHP());
        c.fire(*this);
        EXPECT_EQ(action->count(), expected) << "still listening after unequip";
    }
}

TEST_F(TriggerTest, AmmoUsedWithAOneRoundMagazineCountsTheMagazineAsOne) {
    // The reload comes after the new size is set, so the magazine holds a single round and the one
    // UseAmmo below takes it from 1 to 0, which must match ammoUsed of 1.
    gunData->maxAmmo = 1;
    ammo->Reload();
    CountingAction* action = nullptr;
    PerkEffect effect = Effect(Make<OnAmmoUsedTrigger>([](auto& t) { t.ammoUsed = 1; }), &action);
    effect.Equip(player);
    ammo->UseAmmo(1);
    EXPECT_EQ(action->count(), 1);
}

TEST_F(TriggerTest, TwoTakesOfAShotCounterCountSeparatelyAndFireOnTheSameShots) {
    CountingAction* first = nullptr;
    CountingAction* second = nullptr;
    PerkEffect a = Effect(Make<OnShootTrigger>([](auto& t) { t.shotsToTrigger = 3; }), &first);
    PerkEffect b = Effect(Make<OnShootTrigger>([](auto& t) { t.shotsToTrigger = 3; }), &second);
    a.Equip(player);
    gun->OnShoot.Invoke();
    b.Equip(player);
    std::vector<std::pair<int, int>> seen;
    // Shot 1 was fired before b was equipped, so the first entry of seen belongs to shot 2 and the
    // last to shot 7. The entry for shot 3 is {1, 0}: a has counted three shots and b only two.
    for (int shot = 2; shot <= 7; ++shot) {
        gun->OnShoot.Invoke();
        seen.push_back({first->count(), second->count()});
    }
    // a counts from shot 1, b from shot 2: a fires on 3 and 6, b on 4 and 7.
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {1, 0}, {1, 1}, {1, 1}, {2, 1}, {2, 2}};
    EXPECT_EQ(seen, expected);
}

TEST_F(TriggerTest, OnHitFiresOnlyForThePlayersHitsOnOthers) {
    engine::GameObject* enemy = MakeEnemy("Bat", 10);
    engine::GameObject* stranger = engine::GameObject::Create("Summon");
    CountingAction* onEnemy = nullptr;
    CountingAction* onPlayer = nullptr;
    CountingAction* never = nullptr;
    PerkEffect hit = Effect(Make<OnHitTrigger>(), &onEnemy);
    // The flag changes who receives the action, not which hits count: the filter still looks at
    // the object that was hit, so this effect fires on the same posts as the first one.
    PerkEffect selfTarget = Effect(Make<OnHitTrigger>([](auto& t) { t.actionTargetPlayer = true; }), &onPlayer);
    PerkEffect noChance = Effect(Make<OnHitTrigger>([](auto& t) { t.triggerChance = 0; }), &never);
    hit.Equip(player);
    selfTarget.Equip(player);
    noChance.Equip(player);

    // The sender is the one who dealt the hit and the argument is the object struck. Of these
    // three posts only the first has the player as sender and someone else as the struck object.
    PostNotification(playerObject, Projectile::ImpactEvent, enemy);
    PostNotification(stranger, Projectile::ImpactEvent, enemy);         // not the player's hit
    PostNotification(playerObject, Projectile::ImpactEvent, playerObject);  // the player itself
    EXPECT_EQ(onEnemy->targets, std::vector<engine::GameObject*>{enemy});
    EXPECT_EQ(onPlayer->targets, std::vector<engine::GameObject*>{playerObject});
    EXPECT_EQ(never->count(), 0);

    hit.UnEquip(player);
    PostNotification(playerObject, Projectile::ImpactEvent, enemy);
    EXPECT_EQ(onEnemy->count(), 1);
    // This effect is still equipped, so the extra hit takes it from 1 to 2. That shows the post
    // really went out and that unequipping one effect leaves the others listening.
    EXPECT_EQ(onPlayer->count(), 2);

    // The identity test comes before the chance: a hit on the player draws no number.
    selfTarget.UnEquip(player);
    noChance.UnEquip(player);
    PerkEffect chancy = Effect(Make<OnHitTrigger>([](auto& t) { t.triggerChance = 0.5f; }));
    chancy.Equip(player);
    // Draws one number from a seed, seeds again, posts the rejected hit and draws once more. The
    // two numbers match only if the trigger took nothing from the shared generator in between.
    engine::Random::InitState(21);
    const float untouched = engine::Random::value();
    engine::Random::InitState(21);
    PostNotification(playerObject, Projectile::ImpactEvent, playerObject);
    EXPECT_EQ(engine::Random::value(), untouched);
}

TEST_F(TriggerTest, OnKillCountsKillsOfAnyTypeOrOfOneType) {
    CountingAction* any = nullptr;
    CountingAction* burns = nullptr;
    CountingAction* toPlayer = nullptr;
    // Any damage type counts here, and with two kills per trigger the action runs on the second
    // and fourth kill, receiving the enemy whose death completed the pair.
    PerkEffect everySecond = Effect(Make<OnKillTrigger>([](auto& t) { t.anyDamageType = true; t.killsToTrigger = 2; }), &any);
    PerkEffect burnKills = Effect(Make<OnKillTrigger>([](auto& t) { t.damageType = DamageType::Burn; }), &burns);
    PerkEffect playerTarget = Effect(Make<OnKillTrigger>([](auto& t) {
                                         t.anyDamageType = true;
                                         t.actionTargetPlayer = true;
                                     }),
                                     &toPlayer);
    everySecond.Equip(player);
    burnKills.Equip(player);
    playerTarget.Equip(player);
    std::vector<engine::GameObject*> enemies;
    const DamageType types[] = {DamageType::Bullet, DamageType::Burn, DamageType::Bullet, DamageType::Thunder};
    for (DamageType type : types) {
        enemies.push_back(MakeEnemy("Slime", 5));
        // 50 damage against 5 HP makes every call a kill, so the order of types is also the order
        // of kills.
        enemies.back()->GetComponent<Health>()->TakeDamage(type, 50, 1.0f);
    }
    EXPECT_EQ(any->targets, (std::vector<engine::GameObject*>{enemies[1], enemies[3]}));
    EXPECT_EQ(burns->targets, std::vector<engine::GameObject*>{enemies[1]});
    EXPECT_EQ(toPlayer->targets, std::vector<engine::GameObject*>(4, playerObject));

    everySecond.UnEquip(player);
    burnKills.UnEquip(player);
    playerTarget.UnEquip(player);
    // Burn kills suit all three filters, and two of them are enough to complete another pair for
    // the first effect, so any effect that still listened would raise the sum.
    for (DamageType type : {DamageType::Burn, DamageType::Burn}) MakeEnemy("Slime", 5)->GetComponent<Health>()->TakeDamage(type, 50, 1.0f);
    // The sum is 2 for every second kill, 1 for burns and 4 for the player target.
    EXPECT_EQ(any->count() + burns->count() + toPlayer->count(), 7) << "still counting kills after unequip";
}

TEST_F(TriggerTest, HPBelowPercentFiresOnEveryHitBelowTheThresholdButNeverOnTheKill) {
    engine::GameObject* enemy = MakeEnemy("Ghost", 100);
    Health* h = enemy->GetComponent<Health>();
    CountingAction* action = nullptr;
    PerkEffect effect = Effect(Make<OnHPBelowPercentTrigger>([](auto& t) { t.hpPrecentTheshold = 0.5f; }), &action);
    effect.Equip(player);
    std::vector<int> fires;
    // The threshold of 0.5 is inclusive: 60 of 100 HP does not fire, exactly 50 does, and so do 20
    // and 15. The last hit brings HP to 0 and adds nothing, which is why the final count stays at
    // 3.
    for (int damage : {40, 10, 30, 5, 100}) {  // HP 60, 50, 20, 15, 0
        h->TakeDamage(DamageType::Bullet, damage, 1.0f);
        fires.push_back(action->count());
    }
    EXPECT_EQ(fires, (std::vector<int>{0, 1, 2, 3, 3}));
    for (engine::GameObject* t : action->targets) EXPECT_EQ(t, enemy);
    // A poster that is no Health is ignored.
    PostNotification(enemy, Health::TookDamageEvent);
    EXPECT_EQ(action->count(), 3);

    effect.UnEquip(player);
    // A fresh enemy drops to 10 of 100 HP and survives, which would fire if the effect were still
    // subscribed.
    MakeEnemy("Ghost", 100)->GetComponent<Health>()->TakeDamage(DamageType::Bullet, 90, 1.0f);
    EXPECT_EQ(action->count(), 3) << "still listening after unequip";
}

TEST_F(TriggerTest, StatusAndPickupTriggersPassTheirTarget) {
    engine::GameObject* enemy = MakeEnemy("Bat", 10);
    engine::GameObject* bomb = engine::GameObject::Create("Bomb");
    // The address of this int is sent as a notification argument below, to check that the trigger
    // tests the argument's type before using it as a game object. The trigger still fires, only
    // without a target.
    int notAnObject = 3;
    CountingAction *explode = nullptr, *burn = nullptr, *noBurn = nullptr, *curse = nullptr, *freeze = nullptr,
                   *thunder = nullptr, *thunderPlayer = nullptr, *xp = nullptr, *noXp = nullptr;
    std::vector<PerkEffect> effects;
    effects.push_back(Effect(Make<OnProjExplodeTrigger>(), &explode));
    effects.push_back(Effect(Make<OnBurnTrigger>(), &burn));
    effects.push_back(Effect(Make<OnBurnTrigger>([](auto& t) { t.chanceToTrigger = 0; }), &noBurn));
    effects.push_back(Effect(Make<OnCurseTrigger>(), &curse));
    effects.push_back(Effect(Make<OnFreezeTrigger>(), &freeze));
    effects.push_back(Effect(Make<OnThunderTrigger>([](auto& t) { t.thunderHitsToTrigger = 2; }), &thunder));
    effects.push_back(Effect(Make<OnThunderTrigger>([](auto& t) { t.actionTargetPlayer = true; }), &thunderPlayer));
    effects.push_back(Effect(Make<OnXPPickupTrigger>([](auto& t) { t.chanceToActivate = 1; }), &xp));
    effects.push_back(Effect(Make<OnXPPickupTrigger>(), &noXp));
    // Equipping waits until the vector is complete. Growing a vector moves its elements, and an
    // effect that had already subscribed would then sit at a different address from the one it
    // subscribed with.
    for (PerkEffect& e : effects) e.Equip(player);

    PostNotification(bomb, ExplosiveProjectile::ProjExplodeEvent);
    // Explosions are posted by the projectile's component: the target is its object.
    PostNotification(enemy->GetComponent<Health>(), ExplosiveProjectile::ProjExplodeEvent);
    PostNotification(bomb, OnBurnTrigger::InflictBurnEvent, enemy);
    PostNotification(bomb, OnCurseTrigger::InflictCurseEvent, enemy);
    PostNotification(bomb, OnFreezeTrigger::InflictFreezeEvent, &notAnObject);
    // Three hits complete one pair for the effect that needs two, leaving a single hit over, while
    // the effect aimed at the player fires on each of the three.
    for (int i = 0; i < 3; ++i) PostNotification(bomb, OnThunderTrigger::ThunderHitEvent, enemy);
    // This post carries no argument, so the player the action receives comes from the trigger and
    // not from the notification.
    PostNotification(bomb, Pickups::XPPickup::XPPickupEvent);

    EXPECT_EQ(explode->targets, (std::vector<engine::GameObject*>{bomb, enemy}));
    EXPECT_EQ(burn->targets, std::vector<engine::GameObject*>{enemy});
    EXPECT_EQ(noBurn->count(), 0);
    EXPECT_EQ(curse->targets, std::vector<engine::GameObject*>{enemy});
    EXPECT_EQ(freeze->targets, std::vector<engine::GameObject*>{nullptr}) << "a non-object argument is a null target";
    EXPECT_EQ(thunder->targets, std::vector<engine::GameObject*>{enemy});
    EXPECT_EQ(thunderPlayer->targets, std::vector<engine::GameObject*>(3, playerObject));
    EXPECT_EQ(xp->targets, std::vector<engine::GameObject*>{playerObject});
    EXPECT_EQ(noXp->count(), 0);

    for (PerkEffect& e : effects) e.UnEquip(player);
    PostNotification(bomb, ExplosiveProjectile::ProjExplodeEvent);
    PostNotification(bomb, OnBurnTrigger::InflictBurnEvent, enemy);
    PostNotification(bomb, OnCurseTrigger::InflictCurseEvent, enemy);
    // Unlike the first freeze post, this one passes a real object. It makes no difference to the
    // result, since no unequipped effect may react to either.
    PostNotification(bomb, OnFreezeTrigger::InflictFreezeEvent, enemy);
    PostNotification(bomb, OnThunderTrigger::ThunderHitEvent, enemy);
    PostNotification(bomb, Pickups::XPPickup::XPPickupEvent);
    // The sum is 2 explosions, 1 burn, 1 curse, 1 freeze, 1 thunder pair, 3 thunder hits for the
    // player and 1 pickup. The repeated thunder hit would be the fourth and so complete a second
    // pair if that effect still listened.
    EXPECT_EQ(explode->count() + burn->count() + curse->count() + freeze->count() + thunder->count() +
                  thunderPlayer->count() + xp->count(),
              10);
}

TEST_F(TriggerTest, SummonOnHitFiltersBySummonTypeAndNeverOnThePlayer) {
    engine::GameObject* enemy = MakeEnemy("Bat", 10);
    auto summon = [](const char* name, const char* type) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<StandInSummon>()->SummonTypeID = type;
        return go;
    };
    engine::GameObject* wisp = summon("Wisp", "wisp");
    engine::GameObject* hound = summon("Hound", "hound");
    CountingAction *wisps = nullptr, *all = nullptr, *never = nullptr;
    PerkEffect wispHits = Effect(Make<SummonOnHitTrigger>([](auto& t) { t.summonTypeID = "wisp"; }), &wisps);
    PerkEffect anyHits = Effect(Make<SummonOnHitTrigger>(), &all);
    PerkEffect noChance = Effect(Make<SummonOnHitTrigger>([](auto& t) { t.triggerChance = 0; }), &never);
    wispHits.Equip(player);
    anyHits.Equip(player);
    noChance.Equip(player);

    // The first post satisfies both open filters, the second only the one without a type id, and
    // the third neither, because the struck object is the player. That gives 1 for wisps and 2 for
    // all.
    PostNotification(wisp, SummonOnHitTrigger::SummonOnHitNotification, enemy);
    PostNotification(hound, SummonOnHitTrigger::SummonOnHitNotification, enemy);
    PostNotification(wisp, SummonOnHitTrigger::SummonOnHitNotification, playerObject);
    EXPECT_EQ(wisps->targets, std::vector<engine::GameObject*>{enemy});
    EXPECT_EQ(all->targets, (std::vector<engine::GameObject*>{enemy, enemy})) << "an empty type id accepts every summon";
    EXPECT_EQ(never->count(), 0);

    // Type and identity come before the chance: a rejected hit draws no number.
    wispHits.UnEquip(player);
    anyHits.UnEquip(player);
    noChance.UnEquip(player);
    PerkEffect chancy = Effect(Make<SummonOnHitTrigger>([](auto& t) {
        t.summonTypeID = "wisp";
        t.triggerChance = 0.5f;
    }));
    chancy.Equip(player);
    // The same seed comparison as for player hits, with both kinds of rejection between the draws:
    // the hound fails on its type and the wisp on having struck the player.
    engine::Random::InitState(21);
    const float untouched = engine::Random::value();
    engine::Random::InitState(21);
    PostNotification(hound, SummonOnHitTrigger::SummonOnHitNotification, enemy);
    PostNotification(wisp, SummonOnHitTrigger::SummonOnHitNotification, playerObject);
    EXPECT_EQ(engine::Random::value(), untouched);

    // This hit would pass both unequipped filters, so the sum of 1 and 2 stays at 3 only if
    // neither still listens. The effect with the half chance is still equipped, but its action is
    // not counted here.
    PostNotification(wisp, SummonOnHitTrigger::SummonOnHitNotification, enemy);
    EXPECT_EQ(wisps->count() + all->count(), 3) << "still listening after unequip";
}

TEST_F(TriggerTest, SummonOnHitIgnoresSendersThatAreNoSummon) {
    engine::GameObject* enemy = MakeEnemy("Bat", 10);
    CountingAction* action = nullptr;
    // The type id is left empty so that it accepts every summon. A rejection can then only come
    // from the sender lacking the Summon component, not from a type mismatch.
    PerkEffect effect = Effect(Make<SummonOnHitTrigger>(), &action);
    effect.Equip(player);
    PostNotification(enemy, SummonOnHitTrigger::SummonOnHitNotification, enemy);
    PostNotification(playerObject, SummonOnHitTrigger::SummonOnHitNotification, enemy);
    EXPECT_EQ(action->count(), 0);
}

TEST_F(TriggerTest, PeriodicFiresEveryIntervalOfScaledTime) {
    CountingAction* action = nullptr;
    PerkEffect effect = Effect(Make<PeriodicTrigger>([](auto& t) { t.triggerIntervalSeconds = 0.5f; }), &action);
    effect.Equip(player);
    Frame(24);  // 0.4 s
    EXPECT_EQ(action->count(), 0);
    // Frame 30 lands on 0.5 s only up to float rounding, so the test goes one frame further, to 31
    // frames or about 0.517 s.
    Frame(7);  // past 0.5 s
    EXPECT_EQ(action->count(), 1);
    engine::Time::timeScale = 0;
    // Two seconds' worth of frames at zero scale would be four intervals if the trigger measured
    // unscaled time.
    Frame(120);
    EXPECT_EQ(action->count(), 1) << "paused time does not count";
    engine::Time::timeScale = 1;
    // Unpaused time now reaches 91 frames, about 1.517 s, which takes in the intervals ending at
    // 0.5, 1.0 and 1.5 s. The spare frame from before again keeps the last one clear of rounding.
    Frame(60);
    EXPECT_EQ(action->count(), 3);
    EXPECT_EQ(action->targets.back(), playerObject);
    effect.UnEquip(player);
    // Another second would bring two more fires if the effect still reacted.
    Frame(60);
    EXPECT_EQ(action->count(), 3) << "an unequipped effect hears its routine no more";
}

}  // namespace
}  // namespace kelvane::PerkSystem::testing
