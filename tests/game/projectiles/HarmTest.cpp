// Harm on contact and over time, knockback, the damage aura, and the on-hit components
// that watch the player's hits.
#include "CombatScene.h"
#include "combat/AutoKillBelowHP.h"
#include "combat/DamageBoostInRange.h"
#include "combat/DisableOnCollision.h"
#include "combat/FlatDamageUp.h"
#include "combat/HarmfulOnContact.h"
#include "combat/NotificationOnCollision.h"
#include "combat/PersistentHarm.h"
#include "player/PersistentHarmBasedOnGunDamage.h"
#include "combat/TriggerOnHitEffects.h"
#include "engine/physics/CircleCollider2D.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/PlayerController.h"

namespace kelvane::testing {
namespace {

using engine::GameObject;
using engine::Vector2;

// Fills in the other object and its transform and leaves the remaining collision fields at their
// defaults, so it suits handlers that need no contact details. The argument must not be null.
engine::Collision2D With(GameObject* other) {
    engine::Collision2D c;
    c.gameObject = other;
    c.transform = other->transform();
    return c;
}

class HarmTest : public CombatScene {
protected:
    // The player is a bare tagged object without gun or controller; a test that needs those adds
    // them itself.
    void SetUp() override {
        CombatScene::SetUp();
        player = GameObject::Create("Player");
        player->tag = "Player";
    }
    GameObject* player = nullptr;
};

TEST_F(HarmTest, HarmfulOnContactHurtsWhatHasHealthAndCanCountAsAPlayerHit) {
    GameObject* spikes = GameObject::Create("Spikes");
    auto* harm = spikes->AddComponent<HarmfulOnContact>();
    harm->damageAmount = 4;
    harm->procOnHit = true;
    int harmed = 0;
    harm->onHarm.AddListener(engine::Delegate<>(&harmed, [&harmed] { ++harmed; }));
    Frame();  // takes the player
    GameObject* e = Enemy("E", {0, 0});
    GameObject* rock = GameObject::Create("Rock");
    // TookDamageEvent is watched in order to show that it does not appear. Logging starts after
    // the setup, so just the two contacts below are recorded.
    NotificationLog log({HarmfulOnContact::HitNotification, Projectile::ImpactEvent, Health::TookDamageEvent});

    // 10 - 4 = 6. This contact arrives as a trigger and the next as a collision, and both entry
    // points lead to the same harm logic.
    harm->OnTriggerEnter2D(e->AddComponent<engine::CircleCollider2D>());
    EXPECT_EQ(HP(e), 6);
    harm->OnCollisionEnter2D(With(rock));  // no Health: still a player hit
    EXPECT_EQ(harmed, 1);
    // Untyped damage: no typed announcement.
    EXPECT_EQ(log.Names(), (std::vector<std::string>{HarmfulOnContact::HitNotification, Projectile::ImpactEvent,
                                                     Projectile::ImpactEvent}));
    // The hit notification comes from the harmful component, while the impact is posted in the
    // player's name, which lets on-hit perks react to it. The rock has no Health, so it yields the
    // impact alone.
    EXPECT_EQ(log.posts[0].sender, harm);
    EXPECT_EQ(log.posts[0].arg, e);
    EXPECT_EQ(log.posts[1].sender, player);
    EXPECT_EQ(log.posts[2].arg, rock);
}

TEST_F(HarmTest, PersistentHarmTicksAtMostOncePerFrameOnActiveTargetsUntilTheyLeave) {
    GameObject* aura = GameObject::Create("Aura");
    auto* harm = aura->AddComponent<PersistentHarm>();
    harm->damageAmount = 2;
    harm->damageType = DamageType::Burn;
    harm->secondsPerTick = 0.1f;
    harm->triggerOnHit = true;
    GameObject* a = Enemy("A", {0, 0}, 50);
    GameObject* b = Enemy("B", {1, 0}, 50);
    // This frame is shorter than the tick period, so start-up code runs before any target is
    // touched and no tick falls due.
    engine::Runtime::Get().StepFrames(1, 0.01f);
    harm->OnCollisionEnter2D(With(a));
    harm->OnCollisionEnter2D(With(a));  // a second collider of the same target
    harm->OnCollisionEnter2D(With(b));
    NotificationLog log({Health::TypeDamageKillEvent(DamageType::Burn), Projectile::ImpactEvent});
    // The address of key identifies this observer, and the same key and handler are needed to
    // remove it at the end.
    int key = 0, burnTweaks = 0;
    NotificationHandler countBurn(&key, [&burnTweaks](engine::Object*, NotificationArg) { ++burnTweaks; });
    AddObserver(&key, countBurn, Health::TweakTypeDamageEvent(DamageType::Burn));

    engine::Runtime::Get().StepFrames(1, 0.25f);  // two ticks' worth, one tick
    // 50 - 2 = 48. Counting the second enter of A as another target would give 46, and so would
    // running both ticks that fit into the frame.
    EXPECT_EQ(HP(a), 48);
    EXPECT_EQ(HP(b), 48);
    EXPECT_EQ(burnTweaks, 2);  // typed damage of the configured type
    EXPECT_EQ(log.Count(Projectile::ImpactEvent), 2);
    EXPECT_EQ(log.posts[0].sender, player);

    b->SetActive(false);  // stays in the set, skipped while inactive
    engine::Runtime::Get().StepFrames(1, 0.25f);
    EXPECT_EQ(HP(a), 46);
    // One exit removes A even though it entered twice: the targets form a set, not a count of
    // contacts.
    harm->OnCollisionExit2D(With(a));
    b->SetActive(true);  // back at full health, then touched again
    engine::Runtime::Get().StepFrames(1, 0.25f);
    EXPECT_EQ(HP(a), 46);
    // No new enter was sent for B, so it must still have been in the set. Activation restored it
    // to 50 and one tick took 2; without the restore it would be at 46.
    EXPECT_EQ(HP(b), 48);
    // The handler refers to a local variable, so it must be removed before the test returns.
    RemoveObserver(&key, countBurn, Health::TweakTypeDamageEvent(DamageType::Burn));
}

TEST_F(HarmTest, PersistentHarmTicksFasterWithItsTickRate) {
    auto* harm = GameObject::Create("Aura")->AddComponent<PersistentHarm>();
    harm->damageAmount = 1;
    harm->secondsPerTick = 1.0f;
    // The rate divides the period: 1.0 / (1 + 1) = 0.5 seconds.
    harm->tickRate.AddMultiplierBonus(1.0f);  // +100 % halves the period
    EXPECT_FLOAT_EQ(harm->finalSecondsPerTick(), 0.5f);
    GameObject* e = Enemy("E", {0, 0}, 50);
    harm->OnCollisionEnter2D(With(e));
    // One second in quarter-second frames holds two ticks of 0.5 seconds, so 50 becomes 48.
    // Without the bonus there would be one tick and 49.
    engine::Runtime::Get().StepFrames(4, 0.25f);
    EXPECT_EQ(HP(e), 48);
}

TEST_F(HarmTest, GunBasedHarmReadsThePlayersGunDamageAtEachTick) {
    Player::GunData data;
    data.damage = 10;
    // The player is inactive while its parts are added, so the controller already has its gun when
    // it wakes.
    player->SetActive(false);
    auto* gun = player->AddComponent<Player::Gun>();
    player->AddComponent<Player::PlayerController>()->gun = gun;
    player->SetActive(true);
    gun->gunData = &data;
    auto* harm = GameObject::Create("Sparks")->AddComponent<PersistentHarmBasedOnGunDamage>();
    harm->multiplier = 1.5f;
    harm->damageType = DamageType::Thunder;
    harm->secondsPerTick = 0.1f;
    GameObject* e = Enemy("E", {0, 0}, 100);
    harm->OnCollisionEnter2D(With(e));
    engine::Runtime::Get().StepFrames(1, 0.1f);
    // 10 x 1.5 = 15, taken from 100.
    EXPECT_EQ(HP(e), 85);
    data.damage = 3;  // the gun got weaker: floor(1.5 x 3)
    engine::Runtime::Get().StepFrames(1, 0.1f);
    // floor(4.5) = 4, and 85 - 4 = 81. A damage value remembered from the first tick would give
    // 70.
    EXPECT_EQ(HP(e), 81);
    // The data is a local of this test and the gun outlives it until teardown, so the pointer is
    // cleared first.
    gun->gunData = nullptr;
}

TEST_F(HarmTest, KnockbackReplacesTheOthersVelocity) {
    // Without a mover of its own the pusher has no travel direction, so the push runs from its
    // position to the other's: (3, 4) / 5 x 6 = (3.6, 4.8).
    struct Case {
        const char* what;
        bool ownMover, immune, ignoreImmune;
        const char* tag;
        Vector2 expected;
    };
    // The pusher sits at (0, 0) and last moved along +y; the other sits at (3, 4).
    const Case cases[] = {
        {"own travel", true, false, false, "Enemy", {0, 6}},
        {"away from an unmoving pusher", false, false, false, "Enemy", {3.6f, 4.8f}},
        {"immune", true, true, false, "Enemy", {-1, 0}},
        {"immunity ignored", true, true, true, "Enemy", {0, 6}},
        {"passive", true, false, false, "EnemyPassive", {-1, 0}},
    };
    for (const Case& c : cases) {
        GameObject* pusher = GameObject::Create("Pusher");
        if (c.ownMover) pusher->AddComponent<MoveComponent2D>();
        auto* kb = pusher->AddComponent<Knockback>();
        kb->knockbackForce = 6;
        kb->ignoreKBImmune = c.ignoreImmune;
        if (c.ownMover) {
            pusher->GetComponent<MoveComponent2D>()->SetVector({0, 2});
            // The push must use the earlier vector: (0, 2) scaled to length 6 is (0, 6). Using the
            // current (5, 5) would give about (4.24, 4.24).
            pusher->GetComponent<MoveComponent2D>()->SetVector({5, 5});  // changed by the hit itself
        }
        GameObject* other = GameObject::Create("Other");
        other->tag = c.tag;
        other->transform()->SetPosition({3, 4, 0});
        auto* move = other->AddComponent<MoveComponent2D>();
        move->knockbackImmune = c.immune;
        // This starting velocity is also the expected result when no push happens. When one does,
        // it is replaced and not added to; adding would give (-1, 6).
        move->SetVector({-1, 0});
        kb->OnCollisionEnter2D(With(other));
        EXPECT_NEAR(move->vector().x, c.expected.x, 1e-4f) << c.what;
        EXPECT_NEAR(move->vector().y, c.expected.y, 1e-4f) << c.what;
        // Both objects go at once, so the next case starts without leftovers from this one.
        engine::Object::DestroyImmediate(pusher);
        engine::Object::DestroyImmediate(other);
    }
    // Something without a mover is not pushed, not even through its body.
    auto* kb = GameObject::Create("Pusher")->AddComponent<Knockback>();
    kb->knockbackForce = 6;
    GameObject* tree = GameObject::Create("Tree");
    tree->transform()->SetPosition({3, 4, 0});
    // The body gives a push something else to act on, so the unchanged velocity shows that
    // Knockback does not fall back to it.
    auto* body = tree->AddComponent<engine::Rigidbody2D>();
    body->SetVelocity({-1, 0});
    kb->OnCollisionEnter2D(With(tree));
    EXPECT_NEAR(body->velocity().x, -1, 1e-4f);
    EXPECT_NEAR(body->velocity().y, 0, 1e-4f);
    EXPECT_EQ(tree->GetComponent<MoveComponent2D>(), nullptr);
}

TEST_F(HarmTest, TheAuraMultipliesDamageToMatchingTargetsWhileTheyAreInside) {
    auto* aura = GameObject::Create("Aura")->AddComponent<DamageBoostInRange>();
    aura->damageBoost = 0.5f;
    // The tag test is looser than equality: EnemyChampion counts as Enemy too, while Summon does
    // not.
    aura->hitTag = "Enemy";
    GameObject* e = Enemy("E", {0, 0}, 100);
    GameObject* champ = Enemy("Champ", {0, 0}, 100, "EnemyChampion");
    GameObject* friendly = Enemy("Friend", {0, 0}, 100, "Summon");
    for (GameObject* g : {e, champ, friendly}) aura->OnCollisionEnter2D(With(g));
    EXPECT_EQ(aura->targetsInRange().size(), 2u);
    for (GameObject* g : {e, champ, friendly}) g->GetComponent<Health>()->TakeDamage(DamageType::Bullet, 10, 1);
    // 100 - 10 x 1.5 = 85 for the two matching targets; the summon takes the plain 10.
    EXPECT_EQ(HP(e), 85);
    EXPECT_EQ(HP(champ), 85);
    EXPECT_EQ(HP(friendly), 90);
    aura->OnCollisionExit2D(With(e));
    e->GetComponent<Health>()->TakeDamage(DamageType::Bullet, 10, 1);
    // After the exit the hit is unboosted: 85 - 10 = 75.
    EXPECT_EQ(HP(e), 75);
    // The champion is still inside when the aura is destroyed, so no exit cleans up for it. A
    // leftover observer would boost the next hit and leave 70 instead of 75.
    engine::Object::DestroyImmediate(aura->gameObject());
    champ->GetComponent<Health>()->TakeDamage(DamageType::Bullet, 10, 1);
    EXPECT_EQ(HP(champ), 75);  // no observer left behind
}

TEST_F(HarmTest, FlatDamageAndExecutionReactOnlyToThePlayersHitsOnEnemies) {
    GameObject* perks = GameObject::Create("Perks");
    perks->AddComponent<FlatDamageUp>()->damage = 3;
    // The order matters: the flat damage has to land before the threshold is checked. At 8 of 20
    // the enemy is above a quarter; only after losing 3 does it stand at exactly 5, which already
    // counts as low enough.
    perks->AddComponent<AutoKillBelowHP>()->autoKillPercent = 0.25f;
    // Gives the new components a frame to start before the first hit is posted.
    Frame();
    GameObject* e = Enemy("E", {0, 0}, 20);
    GameObject* tree = Enemy("Tree", {0, 0}, 20, "Scenery");
    GameObject* summon = GameObject::Create("Summon");
    NotificationLog deaths({Health::DeathEvent});
    // The impact is posted by hand, with the player as sender and the target as argument, so no
    // projectile damage mixes into the numbers: 20 - 3 = 17.
    PostNotification(player, Projectile::ImpactEvent, e);
    EXPECT_EQ(HP(e), 17);
    // The tree has Health, so it is the tag that protects it.
    PostNotification(player, Projectile::ImpactEvent, tree);
    EXPECT_EQ(HP(tree), 20);
    // Here the target is right but the sender is not the player, so nothing reacts.
    PostNotification(summon, Projectile::ImpactEvent, e);
    EXPECT_EQ(HP(e), 17);
    // 8 - 3 = 5 HP, a quarter of 20: executed, with the death announced.
    e->GetComponent<Health>()->HP = 8;
    PostNotification(player, Projectile::ImpactEvent, e);
    EXPECT_EQ(HP(e), 0);
    EXPECT_EQ(deaths.Count(Health::DeathEvent), 1);
    engine::Object::DestroyImmediate(perks);
    GameObject* e2 = Enemy("E2", {0, 0}, 20);
    PostNotification(player, Projectile::ImpactEvent, e2);
    EXPECT_EQ(HP(e2), 20);  // unsubscribed when destroyed
}

TEST_F(HarmTest, SmallContactComponents) {
    GameObject* e = Enemy("E", {0, 0});
    GameObject* thing = GameObject::Create("Thing");
    thing->AddComponent<NotificationOnCollision>()->notification = "Thing.Touched";
    thing->AddComponent<TriggerOnHitEffects>();
    // Added last because it switches the object off; the two components before it have posted by
    // then.
    thing->AddComponent<DisableOnCollision>();
    NotificationLog log({"Thing.Touched", Projectile::ImpactEvent});
    // Calls the handlers directly in component order, standing in for one physics contact. The
    // order of the two logged posts follows from it.
    for (auto& c : thing->components()) c->OnCollisionEnter2D(With(e));
    ASSERT_EQ(log.posts.size(), 2u);
    EXPECT_EQ(log.posts[0].sender, thing->GetComponent<NotificationOnCollision>());
    EXPECT_EQ(log.posts[0].arg, e);
    // The impact names the player as sender, not the object that was touched, so on-hit perks
    // treat it as the player's own hit.
    EXPECT_EQ(log.posts[1].sender, player);
    EXPECT_EQ(log.posts[1].arg, e);
    EXPECT_EQ(HP(e), 10);  // on-hit effects only, no damage
    EXPECT_FALSE(thing->activeSelf());
}

}  // namespace
}  // namespace kelvane::testing
