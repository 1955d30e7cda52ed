// The burn, freeze and curse systems and the thunder generator: stacking, durations,
// ticks, visuals from the pool, their notifications, and targets that leave mid-status.
#include <cmath>
#include <functional>

#include "game/elements/ElementScene.h"
#include "perks/triggers/NotificationTriggers.h"

namespace kelvane::Elements::testing {
namespace {

// Drives the burn, freeze and curse systems and the thunder generator through ElementScene: a test
// makes a foe, calls a system on it, steps frames and then reads the results. Those come from
// three places: the foe's damage log, the posts of a notification, and the pool's count of live
// visuals. Ticks and expiries happen only while frames are stepped, so the order of system calls
// and Seconds sets the timeline. Tests that loop over cases reuse the same systems, so each case
// gets a new foe and the multiplier tests take their bonuses back at the end of a case.
class StatusSystemsTest : public ElementScene {};

TEST_F(StatusSystemsTest, BurnsStackAdditivelyAndTickOnceASecond) {
    engine::GameObject* foe = Foe("Foe", 500);
    DamageLog log;
    Log(foe, log);
    burn->Burn(foe, 3);
    // Waiting for the tick itself, for at most two seconds, places the second burn right behind
    // the first tick. From there the ticks at 2, 3 and 4 s carry 3 + 5 = 8, the one at 5 s carries
    // 5, and the one at 6 s carries 0.
    for (int i = 0; i < 120 && log.amounts.empty(); ++i) Frame();
    ASSERT_EQ(log.amounts.size(), 1u);
    burn->Burn(foe, 5);  // one second after the first
    Seconds(7);
    // 3 alone, both for the rest of the first's 4.1 s, then the second alone; the tick
    // after the last application expired is computed from nothing, and ends the burn.
    EXPECT_EQ(log.amounts, (std::vector<int>{3, 8, 8, 8, 5, 0}));
    // Ticks can only land on a frame, so the spacing may be off by up to one and a half frames.
    for (size_t i = 1; i < log.times.size(); ++i) EXPECT_NEAR(log.times[i] - log.times[i - 1], 1.0, 1.5 / 60);
    EXPECT_FALSE(burn->IsBurning(foe));
    EXPECT_EQ(Live("BurnFX"), 0);
}

// The bonuses are added to multipliers that start neutral, so 0.5 means one and a half times.
// ticksWithDamage leaves out the closing tick of zero.
struct MultiplierCase {
    const char* name;
    float damageBonus, durationBonus;
    int burnDamage;
    int ticksWithDamage, perTick;
};

// The damage is scaled and then floored: 3 × 1.5 = 4.5 ticks for 4. The duration scales the 4.1 s
// of a plain burn: doubled it is 8.2 s and holds eight ticks, at one and a half times it is 6.15 s
// and holds six.
TEST_F(StatusSystemsTest, BurnDamageAndDurationMultipliersShapeTheTicks) {
    const std::vector<MultiplierCase> cases = {
        {"neutral: four ticks of the damage", 0, 0, 4, 4, 4},
        {"+50 % damage, floored", 0.5f, 0, 3, 4, 4},
        {"+100 % duration: eight ticks", 0, 1.0f, 2, 8, 2},
        {"both", 1.0f, 0.5f, 3, 6, 6},
    };
    int n = 0;
    for (const MultiplierCase& c : cases) {
        SCOPED_TRACE(c.name);
        burn->burnDamageMultiplier.AddMultiplierBonus(c.damageBonus);
        burn->burnDurationMultiplier.AddMultiplierBonus(c.durationBonus);
        engine::GameObject* foe = Foe("Foe" + std::to_string(n++), 500);
        DamageLog log;
        Log(foe, log);
        burn->Burn(foe, c.burnDamage);
        // Twelve seconds outlast the longest case, whose burn runs 8.2 s and closes with an empty
        // tick at about nine.
        Seconds(12);
        int withDamage = 0;
        for (int a : log.amounts)
            if (a > 0) {
                ++withDamage;
                EXPECT_EQ(a, c.perTick);
            }
        EXPECT_EQ(withDamage, c.ticksWithDamage);
        EXPECT_FALSE(burn->IsBurning(foe));
        // The burn system outlives the case, so a bonus left on would add to the next one: the
        // third case would tick for 2 × 1.5 = 3 instead of 2.
        burn->burnDamageMultiplier.AddMultiplierBonus(-c.damageBonus);
        burn->burnDurationMultiplier.AddMultiplierBonus(-c.durationBonus);
    }
}

// Announcing a burn and holding one are separate: a post goes out even for a target that gets no
// entry, while a second burn on the same foe adds to its entry and keeps the one flame.
TEST_F(StatusSystemsTest, EveryBurnCallPostsButOneFlameRidesATarget) {
    engine::GameObject* foe = Foe("Foe", 500);
    engine::GameObject* rock = engine::GameObject::Create("Rock");
    Posts posts;
    Listen(posts, BurnSystem::InflictBurnEvent);
    burn->Burn(foe, 2);
    burn->Burn(foe, 2);
    burn->Burn(rock, 2);          // no Health: a warning, still announced
    burn->Burn(playerObject, 2);  // the player never burns
    // The exact list also proves that the call on the player posted nothing, since it came last
    // and left no fourth entry.
    EXPECT_EQ(posts.args, (std::vector<engine::Object*>{foe, foe, rock}));
    EXPECT_EQ(Live("BurnFX"), 1);
    EXPECT_EQ(burn->EntryOf(foe)->damage, 4);
    EXPECT_FALSE(burn->IsBurning(rock));
    EXPECT_FALSE(burn->IsBurning(playerObject));
    ASSERT_NE(burn->EntryOf(foe)->visual.get(), nullptr);
    // The flame is a child of the foe, so it moves along with it.
    EXPECT_EQ(burn->EntryOf(foe)->visual->transform()->parent(), foe->transform());
}

// expectedAfter is either the full modified duration or, when the second freeze changes nothing,
// the same as leftBefore.
struct RefreezeCase {
    const char* name;
    float durationBonus;
    float leftBefore;  // seconds of freeze left when frozen again
    float expectedAfter;
};

// The comparison uses the plain 1.5 s, but a reset grants the modified time. With +50 %, 0.2 s
// left is below 1.5 and goes back to 1.5 × 1.5 = 2.25 s; 1.6 s left is above 1.5 and stays,
// although 2.25 would be longer.
TEST_F(StatusSystemsTest, ARefreezeResetsOnlyWhenTheUnmodifiedBaseExceedsWhatIsLeft) {
    const std::vector<RefreezeCase> cases = {
        {"+50 %, 0.2 s left: back to 2.25 s", 0.5f, 0.2f, 2.25f},
        {"+50 %, 1.6 s left: unchanged, the base 1.5 s is not more", 0.5f, 1.6f, 1.6f},
        {"neutral, 1.0 s left: back to 1.5 s", 0.0f, 1.0f, 1.5f},
    };
    int n = 0;
    for (const RefreezeCase& c : cases) {
        SCOPED_TRACE(c.name);
        freeze->durationMod.AddMultiplierBonus(c.durationBonus);
        engine::GameObject* foe = Foe("Foe" + std::to_string(n++), 50);
        freeze->Freeze(foe);
        EXPECT_NEAR(freeze->RemainingOf(foe), 1.5f * (1 + c.durationBonus), 1e-4);
        // Run the freeze down to the remaining time of the case.
        while (freeze->RemainingOf(foe) > c.leftBefore + 1e-4f) Frame(1, std::min(1.0f / 60, freeze->RemainingOf(foe) - c.leftBefore));
        // The loop above shortens its last step to the time still to go, so it stops at leftBefore
        // instead of up to a frame past it.
        ASSERT_NEAR(freeze->RemainingOf(foe), c.leftBefore, 1e-3);
        freeze->Freeze(foe);
        EXPECT_NEAR(freeze->RemainingOf(foe), c.expectedAfter, 1e-3);
        // The next case must start from a neutral duration. The three seconds that follow outlast
        // the longest freeze, 2.25 s.
        freeze->durationMod.AddMultiplierBonus(-c.durationBonus);
        Seconds(3);
        EXPECT_FALSE(freeze->IsFrozen(foe));
    }
}

TEST_F(StatusSystemsTest, AFrozenEnemyHaltsIsTintedAndIsAnnouncedOnceThenThaws) {
    engine::GameObject* foe = Foe("Foe", 50);
    engine::GameObject* champion = Foe("Champ", 500, {5, 0}, "EnemyChampion");
    auto* ai = foe->GetComponent<AIComponent>();
    auto* anim = foe->GetComponent<engine::Animator>();
    auto* sprite = foe->GetComponent<engine::SpriteRenderer>();
    Posts posts;
    Listen(posts, FreezeSystem::InflictFreezeEvent);
    freeze->Freeze(foe);
    freeze->Freeze(foe);  // a refresh is not a new freeze
    freeze->Freeze(champion);
    // The foe appears once although it was frozen twice, so a perk listening here does not fire
    // again on a refresh.
    EXPECT_EQ(posts.args, (std::vector<engine::Object*>{foe, champion}));
    EXPECT_TRUE(ai->frozen);
    EXPECT_EQ(anim->speed, 0.0f);
    EXPECT_EQ(sprite->color, freeze->frozenTint);
    EXPECT_NEAR(freeze->RemainingOf(champion), 0.15f, 1e-5) << "champions freeze a tenth as long";
    // The champion takes the large visual and the plain enemy the small one, so each tag has one
    // live copy.
    EXPECT_EQ(Live("FreezeFX"), 1);
    EXPECT_EQ(Live("FreezeFXLarge"), 1);
    // This passes the 1.5 s of the plain freeze by a tenth of a second; the champion's 0.15 s
    // ended long before.
    Seconds(1.6f);
    EXPECT_FALSE(freeze->IsFrozen(foe));
    EXPECT_FALSE(ai->frozen);
    EXPECT_EQ(anim->speed, 1.0f);
    EXPECT_EQ(sprite->color, engine::Color::white());
    EXPECT_EQ(Live("FreezeFX") + Live("FreezeFXLarge"), 0);
    freeze->Freeze(engine::GameObject::Create("Rock"));  // no AI: ignored
    EXPECT_EQ(posts.args.size(), 2u);
}

// The damage is read from the gun when the blow lands, not when the curse is laid: the gun is set
// to 7 in between, and the log shows 2 × 7 = 14. A second curse on a cursed foe neither posts nor
// adds a blow.
TEST_F(StatusSystemsTest, TheCurseBlowIsTwiceTheGunsDamageWhenItLandsAndComesOnce) {
    engine::GameObject* foe = Foe("Foe", 500);
    DamageLog log;
    Log(foe, log);
    Posts posts;
    Listen(posts, CurseSystem::InflictCurseEvent);
    curse->Curse(foe);
    Seconds(0.3f);
    curse->Curse(foe);   // still cursed: nothing
    gunData->damage = 7;  // the gun changes before the blow lands
    EXPECT_TRUE(curse->IsCursed(foe));
    EXPECT_EQ(Live("CurseFX"), 1);
    Seconds(0.5f);
    EXPECT_EQ(log.amounts, (std::vector<int>{14}));
    EXPECT_EQ(posts.args, (std::vector<engine::Object*>{foe}));
    EXPECT_FALSE(curse->IsCursed(foe));
    EXPECT_EQ(Live("CurseFX"), 0);
    // A further second would bring out a late blow from the repeated curse.
    Seconds(1);
    EXPECT_EQ(log.amounts.size(), 1u);
}

// The blow has to use up all 15 health, so the scene's gun needs a damage of at least 8 for 2 × 8
// = 16 to kill.
TEST_F(StatusSystemsTest, ACurseKillIsAnnounced) {
    engine::GameObject* foe = Foe("Foe", 15);
    Posts kills;
    Listen(kills, CurseSystem::CurseKillNotification);
    curse->Curse(foe);
    Seconds(1);
    EXPECT_EQ(kills.args, (std::vector<engine::Object*>{foe}));
}

// The two functions hide which system is at work, so one loop can put all three statuses through
// the same steps. visualTag is the pool tag under which the status's visual is counted.
struct LeaveCase {
    const char* status;
    std::function<void(ElementScene&, engine::GameObject*)> apply;
    std::function<bool(ElementScene&, engine::GameObject*)> has;
    const char* visualTag;
};

// A target can leave in two ways, by being destroyed or by being switched off for its pool. Both
// must clear the system's entry and release the visual, and a switched off foe must return without
// any trace of the status.
TEST_F(StatusSystemsTest, ATargetThatLeavesMidStatusLeavesNothingBehindAndComesBackClean) {
    const std::vector<LeaveCase> statuses = {
        {"burning", [](ElementScene& s, engine::GameObject* g) { s.burn->Burn(g, 5); },
         [](ElementScene& s, engine::GameObject* g) { return s.burn->IsBurning(g); }, "BurnFX"},
        {"frozen", [](ElementScene& s, engine::GameObject* g) { s.freeze->Freeze(g); },
         [](ElementScene& s, engine::GameObject* g) { return s.freeze->IsFrozen(g); }, "FreezeFX"},
        {"cursed", [](ElementScene& s, engine::GameObject* g) { s.curse->Curse(g); },
         [](ElementScene& s, engine::GameObject* g) { return s.curse->IsCursed(g); }, "CurseFX"},
    };
    int n = 0;
    for (const LeaveCase& c : statuses) {
        for (bool destroyed : {false, true}) {
            SCOPED_TRACE(std::string(c.status) + (destroyed ? ", destroyed" : ", back to its pool"));
            engine::GameObject* foe = Foe("Foe" + std::to_string(n++), 100);
            c.apply(*this, foe);
            ASSERT_TRUE(c.has(*this, foe));
            ASSERT_EQ(Live(c.visualTag), 1);
            Frame(5);
            // Counted while the visual is in use, so the later comparison shows that the pool
            // neither lost this copy nor made another.
            const size_t copies = pool->GetAllPooledObjects(c.visualTag).size();
            if (destroyed) {
                engine::Object::Destroy(foe);
                Frame(2);
                // The foe is gone and can't be asked for its status, so the systems' own target
                // lists are checked. Their sum is zero only if all three are empty.
                EXPECT_EQ(burn->currentTargets().size() + freeze->currentTargets().size() + curse->cursedTargets().size(), 0u);
                EXPECT_EQ(Live(c.visualTag), 0);
                // A destroyed foe can't come back, so the steps for reuse apply only to the pooled
                // one.
                continue;
            }
            foe->SetActive(false);
            Frame();
            EXPECT_FALSE(c.has(*this, foe));
            EXPECT_EQ(burn->currentTargets().size() + freeze->currentTargets().size() + curse->cursedTargets().size(), 0u);
            EXPECT_EQ(Live(c.visualTag), 0);
            EXPECT_EQ(pool->GetAllPooledObjects(c.visualTag).size(), copies) << "the visual went back to the pool";
            for (auto& v : pool->GetAllPooledObjects(c.visualTag)) {
                // A visual still parented to the foe would be switched on and off with it, so it
                // must hang under the pool again.
                if (v) { EXPECT_EQ(v->transform()->parent(), pool->transform()); }
            }
            // Out of the pool again: full health, moving, untinted, and nothing ticks.
            foe->SetActive(true);
            DamageLog log;
            Log(foe, log);
            // Three seconds are longer than a 1.5 s freeze and leave time for burn ticks and the
            // curse's blow, had any of them survived.
            Seconds(3);
            EXPECT_FALSE(c.has(*this, foe));
            EXPECT_TRUE(log.amounts.empty());
            EXPECT_EQ(foe->GetComponent<Health>()->HP, 100);
            EXPECT_FALSE(foe->GetComponent<AIComponent>()->frozen);
            EXPECT_EQ(foe->GetComponent<engine::Animator>()->speed, 1.0f);
            EXPECT_EQ(foe->GetComponent<engine::SpriteRenderer>()->color, engine::Color::white());
        }
    }
}

// A foe is struck when the radius reaches its collider's edge. At size 1 the reach is 0.35 + 0.1 =
// 0.45, which takes in 0.3 but not 0.55; at size 2 it is 0.7 + 0.1 = 0.8, which takes in 0.55 but
// not 1.2.
TEST_F(StatusSystemsTest, ThunderHitsEveryEnemyInItsRadiusAndAnnouncesItsTarget) {
    engine::GameObject* target = Foe("Target", 100, {0, 0});
    engine::GameObject* near = Foe("Near", 100, {0.3f, 0});
    engine::GameObject* mid = Foe("Mid", 100, {0, -0.55f});
    engine::GameObject* far = Foe("Far", 100, {1.2f, 0});
    Frame();
    Posts posts;
    Listen(posts, ThunderGenerator::ThunderHitEvent);
    auto hp = [](engine::GameObject* g) { return g->GetComponent<Health>()->HP; };
    thunder->GenerateAt(target, 10);
    EXPECT_EQ(hp(target), 90);
    EXPECT_EQ(hp(near), 90);
    EXPECT_EQ(hp(mid), 100) << "0.55 is beyond 0.35 plus the collider's 0.1";
    EXPECT_EQ(hp(far), 100);
    // Two foes were hurt, yet only the one the bolt was aimed at is announced.
    EXPECT_EQ(posts.args, (std::vector<engine::Object*>{target}));
    EXPECT_EQ(Live("ThunderBolt"), 1);
    EXPECT_EQ(Live("ThunderImpact"), 1);
    // Size 2: twice the radius, a doubled impact, and the damage modifier on top.
    thunder->sizeMultiplier = 2;
    thunder->damageMod.AddMultiplierBonus(0.5f);
    thunder->GenerateAt(target, 10);
    // The modifier turns 10 into 15, so the target drops from 90 to 75 and the middle foe, hit for
    // the first time, from 100 to 85.
    EXPECT_EQ(hp(target), 75);
    EXPECT_EQ(hp(mid), 85);
    EXPECT_EQ(hp(far), 100);
    // The first strike's impact may still be live at normal scale, so the search accepts any
    // active copy of twice the size.
    bool doubled = false;
    for (auto& v : pool->GetAllPooledObjects("ThunderImpact"))
        if (v && v->activeSelf() && v->transform()->localScale().x == 2.0f) doubled = true;
    EXPECT_TRUE(doubled);
}

// The trigger is built by a function because every case needs a new one to hand over to its
// effect.
struct TriggerCase {
    const char* name;
    std::function<std::unique_ptr<PerkSystem::Trigger>()> trigger;
    std::function<void(ElementScene&, engine::GameObject*)> inflict;
};

TEST_F(StatusSystemsTest, EachElementalTriggerFiresOnItsSystemsNotification) {
    using namespace PerkSystem::Triggers;
    const std::vector<TriggerCase> cases = {
        {"burn", [] { return std::make_unique<OnBurnTrigger>(); }, [](ElementScene& s, engine::GameObject* g) { s.burn->Burn(g, 1); }},
        {"curse", [] { return std::make_unique<OnCurseTrigger>(); }, [](ElementScene& s, engine::GameObject* g) { s.curse->Curse(g); }},
        {"freeze", [] { return std::make_unique<OnFreezeTrigger>(); }, [](ElementScene& s, engine::GameObject* g) { s.freeze->Freeze(g); }},
        {"thunder", [] { return std::make_unique<OnThunderTrigger>(); },
         [](ElementScene& s, engine::GameObject* g) { s.thunder->GenerateAt(g, 1); }},
    };
    int n = 0;
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(c.name);
        CountingAction* action = nullptr;
        PerkSystem::PerkEffect effect = Effect(c.trigger(), &action);
        effect.Equip(player);
        ++n;
        // Foes stand five units apart, well beyond the reach of a bolt, so a strike on one leaves
        // those of earlier cases alone.
        engine::GameObject* foe = Foe("Foe" + std::to_string(n), 100, {static_cast<float>(5 * n), 5});
        Frame();
        c.inflict(*this, foe);
        EXPECT_EQ(action->targets, (std::vector<engine::GameObject*>{foe}));
        effect.UnEquip(player);
        Seconds(5);  // past every status, so the next one is new
        // The same foe is hit again after the unequip; the system would post anew, so a count that
        // stays at one shows the trigger has let go.
        c.inflict(*this, foe);
        EXPECT_EQ(action->count(), 1) << "an unequipped trigger hears nothing";
    }
}

}  // namespace
}  // namespace kelvane::Elements::testing

namespace kelvane::Elements::testing {
namespace {

// The scene's SetUp has already made the first curse system, so a test only has to add the second.
class CurseInstanceTest : public ElementScene {};

TEST_F(CurseInstanceTest, ASecondCurseSystemWhileOneLivesRemovesItself) {
    // Held through a Ref because the object is destroyed during the test: the Ref then converts to
    // false, where a raw pointer would dangle.
    engine::Ref<engine::GameObject> other = engine::GameObject::Create("More Elements");
    other->AddComponent<CurseSystem>();
    Frame(2);
    EXPECT_EQ(CurseSystem::Instance.get(), curse);
    EXPECT_FALSE(static_cast<bool>(other)) << "its object was destroyed";
}

}  // namespace
}  // namespace kelvane::Elements::testing
