// Pickups on the field: gems, hearts and soul hearts fly into the player and go back to
// the pool; chests, devil deals and halo pieces announce their menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/pools/ObjectPooler.h"
#include "core/NotificationCenter.h"
#include "core/NotificationExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "player/PlayerHealth.h"
#include "player/PlayerXP.h"
#include "upgrades/ChestPickup.h"
#include "upgrades/DevilDealPickup.h"
#include "upgrades/HPPickup.h"
#include "upgrades/HaloPickup.h"
#include "upgrades/SHPPickup.h"
#include "upgrades/XPPickup.h"

namespace kelvane::Pickups {
namespace {

using engine::GameObject;
using engine::Vector3;

// Counts the posts of one notification and remembers the senders.
struct Posts {
    // Kept in posting order; the size serves as the count. The pointers are only compared, so a
    // sender may be gone by the time it is checked.
    std::vector<engine::Object*> senders;
    void On(engine::Object* sender, NotificationArg) { senders.push_back(sender); }
};

// A player at the origin with a body of radius 0.4, a range trigger of radius 2 and health on a
// child object, plus a pool that pickups return to. Tests either let the physics step find a
// contact or call OnTriggerEnter2D directly to choose the collider.
class PickupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears whatever an earlier test left in the runtime, so that the pool and player made
        // below are the only ones.
        engine::Runtime::Get().Reset();
        pool = GameObject::Create("pool")->AddComponent<ObjectPooler>();

        player = GameObject::Create("player");
        player->tag = "Player";
        player->AddComponent<engine::Rigidbody2D>()->gravityScale = 0;
        player->AddComponent<engine::CircleCollider2D>()->radius = 0.4f;
        xp = player->AddComponent<Player::PlayerXP>();
        GameObject* hearts = Child("hearts");
        health = hearts->AddComponent<Player::PlayerHealth>();
        range = Child("range");
        range->tag = "Pickupper";
        auto* c = range->AddComponent<engine::CircleCollider2D>();
        c->radius = 2.0f;
        c->isTrigger = true;
        bounds = GameObject::Create("bounds");
        bounds->tag = "MapBounds";
        boundsCollider = bounds->AddComponent<engine::CircleCollider2D>();
        boundsCollider->isTrigger = true;
        // Parked far from the player and the pickups, so the boundary takes part only when a test
        // passes its collider to a handler.
        bounds->transform()->SetPosition({50, 50, 0});

        AddObserver(&xpPosts, &Posts::On, XPPickup::XPPickupEvent);
        Step();
    }
    void TearDown() override {
        // The observer points at a member of this fixture, which is destroyed after each test, so
        // it must be removed with the same arguments it was added with.
        RemoveObserver(&xpPosts, &Posts::On, XPPickup::XPPickupEvent);
        engine::Runtime::Get().Reset();
    }
    // The frame counts in these tests rest on this step of 0.02 s: 5 steps are 0.1 s and 25 are
    // half a second.
    static void Step(int frames = 1) { engine::Runtime::Get().StepFrames(frames, 0.02f); }
    GameObject* Child(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(player->transform());
        return go;
    }
    // Makes an active pickup with a trigger of radius 0.25. The collider is added before the
    // pickup component, and contact with the player's range is found on the next step.
    template <class T>
    T* Lying(Vector3 at) {
        GameObject* go = GameObject::Create("pickup");
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<engine::CircleCollider2D>();
        c->radius = 0.25f;
        c->isTrigger = true;
        return go->AddComponent<T>();
    }
    // A gem template pooled under "Gem".
    void PoolGems(float amount, int count) {
        // The template lives in the runtime's template scene, apart from the player's, so it is
        // not itself a gem on the field.
        GameObject* tpl = GameObject::Create("gem", engine::Runtime::Get().templateScene());
        auto* c = tpl->AddComponent<engine::CircleCollider2D>();
        c->radius = 0.25f;
        c->isTrigger = true;
        tpl->AddComponent<XPPickup>()->amount = amount;
        pool->AddObject("Gem", tpl, count, true);
    }
    // A returned pickup has to meet three conditions: inactive, parented to the pool again, and at
    // local position zero. Being inactive alone would also fit a gem that was switched off in
    // mid-flight and is still attached to the player.
    bool BackInPool(const GameObject* go) const {
        return !go->activeSelf() && go->transform()->parent() == pool->transform() &&
               go->transform()->localPosition() == Vector3(0, 0, 0);
    }

    ObjectPooler* pool = nullptr;
    GameObject* player = nullptr;
    GameObject* range = nullptr;
    GameObject* bounds = nullptr;
    engine::CircleCollider2D* boundsCollider = nullptr;
    Player::PlayerXP* xp = nullptr;
    Player::PlayerHealth* health = nullptr;
    Posts xpPosts;
};

TEST_F(PickupTest, AGemInRangeFliesInForAThirdOfASecondThenFeedsTheXPAndGoesBackToThePool) {
    XPPickup* gem = Lying<XPPickup>({6, 0, 0});
    gem->amount = 5;
    // At x = 6 the gem's near edge is at 5.75, well beyond the range's edge at 2.
    Step(5);
    EXPECT_EQ(gem->pickUpCoroutine, 0u) << "out of range";
    gem->transform()->SetPosition({1.5f, 0, 0});
    Step();
    ASSERT_NE(gem->pickUpCoroutine, 0u);
    // The gem rides on the player during the flight, so it still arrives if the player moves.
    EXPECT_EQ(gem->transform()->parent(), player->transform());
    Step(12);  // 0.26 s: still flying, pulled back a little by the ease first
    EXPECT_FLOAT_EQ(xp->xp, 0);
    EXPECT_TRUE(gem->gameObject()->activeSelf());
    // Brings the flight to 18 steps, 0.36 s, just past a third of a second.
    Step(5);
    EXPECT_FLOAT_EQ(xp->xp, 5);
    EXPECT_TRUE(BackInPool(gem->gameObject()));
    // A zero handle means that no flight is running, which is what allows the gem to be collected
    // again.
    EXPECT_EQ(gem->pickUpCoroutine, 0u);
    ASSERT_EQ(xpPosts.senders.size(), 1u);
    EXPECT_EQ(xpPosts.senders[0], gem);
}

TEST_F(PickupTest, GemsRaiseTheLevelAlongTheCurveWithTheMultiplier) {
    xp->xpMultiplier.AddMultiplierBonus(0.5f);  // each gem of 4 gives 6
    std::vector<int> levels;
    int key = 0;
    // The address of the local key identifies the listener; its value is not used.
    xp->OnLevelChanged.AddListener(engine::Delegate<int>(&key, [&](int n) { levels.push_back(n); }));
    PoolGems(4, 8);
    auto drop = [&](int n) {
        for (int i = 0; i < n; ++i) {
            GameObject* g = pool->GetPooledObject("Gem");
            // Inside a lambda a failed ASSERT leaves only the lambda, so the test body would carry
            // on.
            ASSERT_NE(g, nullptr);
            g->transform()->SetParent(nullptr);
            // The five gems of the larger drop lie between x = 1.0 and 1.4, inside the range, so
            // they are collected in one go.
            g->transform()->SetPosition({1.0f + 0.1f * static_cast<float>(i), 0.5f, 0});
            g->SetActive(true);
        }
        Step(25);
    };
    drop(3);  // 18 > 15: level 2, 3 over
    EXPECT_EQ(xp->level, 2);
    EXPECT_FLOAT_EQ(xp->xp, 3);
    drop(5);  // 3 + 30 > 25: level 3, 8 over
    EXPECT_EQ(xp->level, 3);
    EXPECT_FLOAT_EQ(xp->xp, 8);
    // One event per level gained, in rising order, each carrying the new level.
    EXPECT_EQ(levels, (std::vector<int>{2, 3}));
    EXPECT_EQ(xpPosts.senders.size(), 8u);
    for (auto& g : pool->GetAllPooledObjects("Gem")) EXPECT_TRUE(BackInPool(g.get()));
}

TEST_F(PickupTest, APooledGemCanBeCollectedAgainAfterReuse) {
    PoolGems(1, 2);
    // Three rounds over a pool of two mean that at least one gem has to fly twice.
    for (int round = 0; round < 3; ++round) {
        GameObject* g = pool->GetPooledObject("Gem");
        g->transform()->SetParent(nullptr);
        g->transform()->SetPosition({1, 0, 0});
        g->SetActive(true);
        Step(25);
        EXPECT_TRUE(BackInPool(g)) << "round " << round;
    }
    EXPECT_FLOAT_EQ(xp->xp, 3);
    // A gem deactivated in mid-flight is collectable once it comes back.
    GameObject* g = pool->GetPooledObject("Gem");
    g->transform()->SetParent(nullptr);
    g->transform()->SetPosition({1, 0, 0});
    g->SetActive(true);
    // Only 0.06 s into the flight, so the gem has not been applied yet and is still a child of the
    // player.
    Step(3);
    g->SetActive(false);
    // Undoes the parenting of the broken flight before the gem is placed again.
    g->transform()->SetParent(nullptr);
    g->transform()->SetPosition({1, 0, 0});
    g->SetActive(true);
    Step(25);
    EXPECT_TRUE(BackInPool(g));
    // Three rounds plus one finished flight give 4; the interrupted flight adds nothing.
    EXPECT_FLOAT_EQ(xp->xp, 4);
}

TEST_F(PickupTest, TheMapBoundaryCollectsAGemForThePlayer) {
    XPPickup* gem = Lying<XPPickup>({30, 30, 0});
    gem->amount = 2;
    // Calling the handler directly stands in for the contact, since the real boundary trigger is
    // far away.
    gem->OnTriggerEnter2D(boundsCollider);
    EXPECT_EQ(gem->transform()->parent(), player->transform());
    // The gem starts more than 40 units away yet arrives within 0.4 s, because the flight has a
    // fixed duration and not a fixed speed.
    Step(20);
    EXPECT_FLOAT_EQ(xp->xp, 2);
    EXPECT_TRUE(BackInPool(gem->gameObject()));
}

TEST_F(PickupTest, OnlyTheRangeAndTheBoundaryStartACollection) {
    struct Case {
        const char* tag;
        bool collects;
    };
    // The player's own body does not collect a gem; only its range does, or the map boundary.
    const Case cases[] = {{"Player", false}, {"Enemy", false}, {"Pickup", false}, {"Pickupper", true}, {"MapBounds", true}};
    for (const Case& c : cases) {
        GameObject* other = GameObject::Create("other");
        other->tag = c.tag;
        auto* col = other->AddComponent<engine::CircleCollider2D>();
        // Each case gets a fresh gem, because a flight started by an earlier case would hide the
        // result. No step is needed, as the handler sets the handle before it returns.
        XPPickup* gem = Lying<XPPickup>({30, 30, 0});
        gem->OnTriggerEnter2D(col);
        EXPECT_EQ(gem->pickUpCoroutine != 0, c.collects) << c.tag;
    }
}

TEST_F(PickupTest, OverlappingContactsDuringTheFlightApplyAGemOnce) {
    XPPickup* gem = Lying<XPPickup>({1, 0, 0});
    gem->amount = 3;
    Step();
    // Comparing against this handle later shows that the further contacts did not start a new
    // flight.
    const uint64_t flight = gem->pickUpCoroutine;
    ASSERT_NE(flight, 0u);
    gem->OnTriggerEnter2D(boundsCollider);
    gem->OnTriggerEnter2D(range->GetComponent<engine::Collider2D>());
    EXPECT_EQ(gem->pickUpCoroutine, flight);
    // 0.6 s is long enough for a second flight to finish too, so a double effect would show up as
    // 6.
    Step(30);
    EXPECT_FLOAT_EQ(xp->xp, 3);
    EXPECT_EQ(xpPosts.senders.size(), 1u);
}

TEST_F(PickupTest, AGemFreezesInFlightWhileThePauseHolds) {
    XPPickup* gem = Lying<XPPickup>({1, 0, 0});
    Step();
    ASSERT_NE(gem->pickUpCoroutine, 0u);
    engine::Time::timeScale = 0;
    // The local position is compared because the gem is a child of the player by now.
    const Vector3 at = gem->transform()->localPosition();
    // Two seconds of unscaled steps, about six times the flight, would expose a timer that ignores
    // the time scale.
    Step(100);
    EXPECT_EQ(gem->transform()->localPosition(), at);
    EXPECT_FLOAT_EQ(xp->xp, 0);
    // The flight resumes from where it stopped and needs no new contact.
    engine::Time::timeScale = 1;
    Step(20);
    // The amount was not set, so this also relies on the component's default of 1.
    EXPECT_FLOAT_EQ(xp->xp, 1);
}

TEST_F(PickupTest, HeartsHealAndSoulHeartsAlwaysAddOne) {
    health->SetMaxHP(6);
    health->SetHP(2);
    auto* heart = Lying<HPPickup>({1, 0, 0});
    heart->amount = 3;
    auto* soul = Lying<SHPPickup>({0, 1, 0});
    soul->amount = 5;  // authored but not read
    Step(25);
    // 2 + 3 stays below the maximum of 6, so the full amount shows without being capped.
    EXPECT_EQ(health->hp(), 5);
    EXPECT_EQ(health->shp(), 1);
    EXPECT_TRUE(BackInPool(heart->gameObject()));
    EXPECT_TRUE(BackInPool(soul->gameObject()));
    // Hearts and soul hearts do not post the experience notification.
    EXPECT_TRUE(xpPosts.senders.empty());
}

TEST_F(PickupTest, APlayerWithoutExperienceOrHealthSkipsTheEffectButTheGemStillPosts) {
    // Removed at once, so the components are already gone when the first contact happens. The
    // fixture's pointers to them dangle from here on and must not be used again in this test.
    engine::Object::DestroyImmediate(xp);
    engine::Object::DestroyImmediate(health);
    auto* gem = Lying<XPPickup>({1, 0, 0});
    auto* heart = Lying<HPPickup>({0, 1, 0});
    Step(25);
    EXPECT_EQ(xpPosts.senders.size(), 1u);
    EXPECT_TRUE(BackInPool(gem->gameObject()));
    EXPECT_TRUE(BackInPool(heart->gameObject()));
}

// --- chest, devil deal, halo ------------------------------------------------------------

class SpecialPickupTest : public PickupTest {
protected:
    void SetUp() override {
        // The base goes first because it resets the runtime and builds the player; TearDown runs
        // in the opposite order.
        PickupTest::SetUp();
        AddObserver(&chestPosts, &Posts::On, ChestPickup::ChestPickupEvent);
        AddObserver(&dealPosts, &Posts::On, DevilDealPickup::DevilDealPickupEvent);
        AddObserver(&haloPosts, &Posts::On, HaloPickup::HaloPickupEvent);
        closed.name = "closed";
        open.name = "open";
    }
    void TearDown() override {
        RemoveObserver(&chestPosts, &Posts::On, ChestPickup::ChestPickupEvent);
        RemoveObserver(&dealPosts, &Posts::On, DevilDealPickup::DevilDealPickupEvent);
        RemoveObserver(&haloPosts, &Posts::On, HaloPickup::HaloPickupEvent);
        PickupTest::TearDown();
    }
    // By default the chest stands 20 units away, so it opens only through direct handler calls,
    // and the gems it sprays stay out of the player's reach and can be counted.
    ChestPickup* Chest(int gems, Vector3 at = {20, 0, 0}) {
        GameObject* go = GameObject::Create("chest");
        // Kept inactive until the fields are filled in, because enabling the chest shows its
        // closed sprite and needs that reference in place.
        go->SetActive(false);
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<engine::CircleCollider2D>();
        c->radius = 0.5f;
        c->isTrigger = true;
        auto* chest = go->AddComponent<ChestPickup>();
        chest->spriteRenderer = go->AddComponent<engine::SpriteRenderer>();
        chest->chestClosed = &closed;
        chest->chestOpen = &open;
        chest->amountOfXP = gems;
        chest->xpOPTag = "Gem";
        go->SetActive(true);
        return chest;
    }
    engine::Collider2D* PlayerBody() { return player->GetComponent<engine::Collider2D>(); }
    Posts chestPosts, dealPosts, haloPosts;
    engine::Sprite closed, open;
};

TEST_F(SpecialPickupTest, AChestAnnouncesItselfThenSpraysGemsAroundItAndVanishes) {
    PoolGems(1, 4);
    ChestPickup* chest = Chest(3);
    Step();
    EXPECT_EQ(chest->spriteRenderer->sprite, &closed);
    // The notification goes out inside the handler, before any step; the spray follows later from
    // a coroutine.
    chest->OnTriggerEnter2D(PlayerBody());
    ASSERT_EQ(chestPosts.senders.size(), 1u);
    EXPECT_EQ(chestPosts.senders[0], chest);
    chest->OnTriggerEnter2D(PlayerBody());  // touched again while the fountain runs
    chest->OnTriggerEnter2D(boundsCollider);
    EXPECT_EQ(chestPosts.senders.size(), 1u);
    // 0.06 s, still short of the opening delay.
    Step(3);
    EXPECT_EQ(chest->spriteRenderer->sprite, &closed);
    Step(4);  // past 0.1 s: open, first gem out
    EXPECT_EQ(chest->spriteRenderer->sprite, &open);
    // Another 0.8 s lets the remaining gems come out and the chest switch itself off.
    Step(40);
    EXPECT_FALSE(chest->gameObject()->activeSelf());
    EXPECT_EQ(chest->_xpFountainCoroutine, 0u);
    int out = 0;
    for (auto& g : pool->GetAllPooledObjects("Gem")) {
        // Inactive gems are spares still waiting in the pool: four were made and three are
        // sprayed.
        if (!g->activeSelf()) continue;
        ++out;
        const Vector3 p = g->transform()->position();
        // Each axis is bounded on its own, so the gems fall in a square reaching 1 unit either way
        // from the chest. The small margin absorbs float rounding.
        EXPECT_LE(std::abs(p.x - 20), 1.0f + 1e-4f);
        EXPECT_LE(std::abs(p.y), 1.0f + 1e-4f);
    }
    EXPECT_EQ(out, 3);
    chest->gameObject()->SetActive(true);  // re-enabled: closed again
    EXPECT_EQ(chest->spriteRenderer->sprite, &closed);
}

TEST_F(SpecialPickupTest, AnEmptyChestPostsFirstAndDisappearsAfterATenthOfASecond) {
    ChestPickup* chest = Chest(0);
    Step();
    chest->OnTriggerEnter2D(boundsCollider);
    EXPECT_EQ(chestPosts.senders.size(), 1u);
    Step(3);
    EXPECT_TRUE(chest->gameObject()->activeSelf());
    // Six steps in total, 0.12 s, pass the delay that an empty chest waits as well.
    Step(3);
    EXPECT_FALSE(chest->gameObject()->activeSelf());
}

TEST_F(SpecialPickupTest, AChestOpensOnlyForThePlayerOrTheBoundary) {
    ChestPickup* chest = Chest(0);
    Step();
    // If the range counted, a chest would open from 2 units away instead of on touch.
    chest->OnTriggerEnter2D(range->GetComponent<engine::Collider2D>());
    EXPECT_TRUE(chestPosts.senders.empty());
    EXPECT_EQ(chest->_xpFountainCoroutine, 0u);
}

TEST_F(SpecialPickupTest, AChestTouchedByThePlayerInThePhysicsWorldOpens) {
    // The chest spans x = 2.5 to 3.5, so at first it overlaps neither the body nor the range.
    ChestPickup* chest = Chest(0, {3, 0, 0});
    Step(2);
    EXPECT_TRUE(chestPosts.senders.empty());
    // The centres are now 0.5 apart while the radii sum to 0.9, so the body overlaps the chest.
    chest->transform()->SetPosition({0.5f, 0, 0});
    Step(2);
    EXPECT_EQ(chestPosts.senders.size(), 1u);
}

TEST_F(SpecialPickupTest, ADevilDealTokenPostsOnceAndGoesAway) {
    struct Case {
        const char* tag;
        bool used;
    };
    const Case cases[] = {{"Player", true}, {"MapBounds", true}, {"Pickupper", false}, {"Enemy", false}};
    for (const Case& c : cases) {
        dealPosts.senders.clear();
        GameObject* token = GameObject::Create("deal");
        auto* deal = token->AddComponent<DevilDealPickup>();
        GameObject* other = GameObject::Create("other");
        other->tag = c.tag;
        auto* col = other->AddComponent<engine::CircleCollider2D>();
        deal->OnTriggerEnter2D(col);
        // A direct call reaches the handler even on an inactive token, so the handler itself has
        // to ignore the second touch.
        deal->OnTriggerEnter2D(col);
        EXPECT_EQ(dealPosts.senders.size(), c.used ? 1u : 0u) << c.tag;
        // A used token is only deactivated, so it can still be read here.
        EXPECT_EQ(token->activeSelf(), !c.used) << c.tag;
    }
}

TEST_F(SpecialPickupTest, AHaloPieceAnswersOnlyThePlayersBodyAndIsDestroyed) {
    GameObject* piece = GameObject::Create("halo");
    auto* halo = piece->AddComponent<HaloPickup>();
    // This reference turns false once the object is destroyed, unlike the raw pointer, which would
    // dangle.
    engine::Ref<GameObject> ref = piece;
    // Unlike chests and deal tokens, a halo piece does not answer to the map boundary.
    halo->OnTriggerEnter2D(boundsCollider);
    halo->OnTriggerEnter2D(range->GetComponent<engine::Collider2D>());
    EXPECT_TRUE(haloPosts.senders.empty());
    halo->OnTriggerEnter2D(PlayerBody());
    // The object still exists until the next step, so a second touch in the same frame reaches it
    // and must not post again.
    halo->OnTriggerEnter2D(PlayerBody());
    EXPECT_EQ(haloPosts.senders.size(), 1u);
    // Destruction is deferred; this step carries it out.
    Step();
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace kelvane::Pickups
