// Contact callbacks: order, reports, layers, and objects that leave in the middle.
#include "PhysicsScene.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine::testing {
namespace {

using Events = std::vector<std::string>;

struct OrderCase {
    const char* name;
    bool trigger;
    // One list serves both sides, since each must hear the same kinds in the same order.
    Events expected;  // what each side hears about the other
};

class ContactOrderTest : public PhysicsTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ContactOrderTest, EnterOnFirstStepStayWhileTouchingExitAfterParting) {
    const OrderCase& tc = GetParam();
    GameObject* ball = Ball("Ball", {0.0f, 0.0f});
    ball->GetComponent<Collider2D>()->isTrigger = tc.trigger;
    GameObject* wall = Make("Wall", {0.0f, 0.8f});
    // The wall's lower edge at 0.8 - 0.5 = 0.3 reaches 0.2 into the ball. That depth keeps the
    // pair touching for three steps even while the solver pushes the solid ball out, so both kinds
    // give one Enter and two Stays.
    AddBox(wall, {4.0f, 1.0f}, tc.trigger);
    wall->AddComponent<ContactLog>();

    Step(3);
    ball->transform()->SetPosition(Vector2{20.0f, 0.0f});  // code moves it away
    // The first of these steps raises the Exit; the second shows that nothing follows it.
    Step(2);

    EXPECT_EQ(Log(ball)->With("Wall"), tc.expected);
    EXPECT_EQ(Log(wall)->With("Ball"), tc.expected);
    // Enter comes in the first step, not a step later; the exit in the step after the move.
    ASSERT_FALSE(Log(ball)->events.empty());
    // With() gives the bare callback names, while the raw entries also carry the step number after
    // an @.
    EXPECT_NE(Log(ball)->events.front().find("@1"), std::string::npos) << Log(ball)->events.front();
    EXPECT_NE(Log(ball)->events.back().find("@4"), std::string::npos) << Log(ball)->events.back();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ContactOrderTest,
    ::testing::Values(OrderCase{"Collision", false, {"CollisionEnter", "CollisionStay", "CollisionStay", "CollisionExit"}},
                      OrderCase{"Trigger", true, {"TriggerEnter", "TriggerStay", "TriggerStay", "TriggerExit"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PointCase {
    const char* name;
    // A function and not an object, because gtest builds the case values before the fixture's
    // SetUp runs, when there is no scene to put an object in.
    std::function<GameObject*()> makeOther;  // placed against a ball at the origin
    Vector2 point;                           // where the shapes meet
    Vector2 normalOnBall;                    // pointing from the other shape to the ball
};

class ContactPointTest : public PhysicsTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(ContactPointTest, PointsLieWhereTheShapesTouchAndNormalsFaceTheReceiver) {
    const PointCase& tc = GetParam();
    GameObject* ball = Ball("Ball", {0.0f, 0.0f});
    GameObject* other = tc.makeOther();
    other->AddComponent<ContactLog>();
    Step();

    // This must be an ASSERT, as the next line takes a reference to the first entry.
    ASSERT_EQ(Log(ball)->enters.size(), 1u);
    const Collision2D& c = Log(ball)->enters[0];
    EXPECT_EQ(c.gameObject, other);
    // The report is seen from its receiver: collider is the other side's shape and otherCollider
    // the receiver's own.
    EXPECT_EQ(c.collider, other->GetComponent<Collider2D>());
    EXPECT_EQ(c.otherCollider, ball->GetComponent<Collider2D>());
    ASSERT_GE(c.contactCount(), 1);
    for (int i = 0; i < c.contactCount(); ++i) {
        // The shapes overlap by about 0.05 and the expected point lies near the middle, so the
        // tolerance accepts a point on either surface.
        EXPECT_NEAR(c.GetContact(i).point.x, tc.point.x, 0.06f);
        EXPECT_NEAR(c.GetContact(i).point.y, tc.point.y, 0.06f);
        EXPECT_NEAR(c.GetContact(i).normal.x, tc.normalOnBall.x, 1e-3f);
        EXPECT_NEAR(c.GetContact(i).normal.y, tc.normalOnBall.y, 1e-3f);
    }
    // The other side sees the same points with the normal turned round.
    ASSERT_EQ(Log(other)->enters.size(), 1u);
    const Collision2D& back = Log(other)->enters[0];
    // The counts must agree before the first point of the other report is read.
    ASSERT_EQ(back.contactCount(), c.contactCount());
    EXPECT_NEAR(back.GetContact(0).normal.x, -tc.normalOnBall.x, 1e-3f);
    EXPECT_NEAR(back.GetContact(0).normal.y, -tc.normalOnBall.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ContactPointTest,
    ::testing::Values(
        PointCase{"BoxAbove",
                  [] {
                      // The box's lower edge is at 0.95 - 0.5 = 0.45 and the ball's top at 0.5, so
                      // the middle is 0.475.
                      GameObject* g = Make("Other", {0.0f, 0.95f});
                      AddBox(g, {4.0f, 1.0f});
                      return g;
                  },
                  {0.0f, 0.475f}, {0.0f, -1.0f}},
        PointCase{"BoxToTheLeft",
                  [] {
                      GameObject* g = Make("Other", {-0.95f, 0.0f});
                      AddBox(g, {1.0f, 4.0f});
                      return g;
                  },
                  {-0.475f, 0.0f}, {1.0f, 0.0f}},
        PointCase{"CircleToTheRight",
                  [] {
                      // The other circle begins at 0.9 - 0.5 = 0.4 and the ball ends at 0.5, so
                      // they meet around 0.45.
                      GameObject* g = Make("Other", {0.9f, 0.0f});
                      AddCircle(g, 0.5f);
                      return g;
                  },
                  {0.45f, 0.0f}, {-1.0f, 0.0f}},
        PointCase{"RotatedBoxBelow",  // a diamond whose top corner pokes into the ball
                  [] {
                      // Half the diagonal of a unit box is 0.707, which puts the top corner at
                      // -1.15 + 0.707 = -0.443, just above the ball's lowest point at -0.5.
                      GameObject* g = Make("Other", {0.0f, -1.15f});
                      g->transform()->SetRotation(45.0f);
                      AddBox(g, {1.0f, 1.0f});
                      return g;
                  },
                  {0.0f, -0.46f}, {0.0f, 1.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, BoxRestingOnBoxReportsBothCorners) {
    // The crate's bottom is at 0.98 - 0.5 = 0.48 and the floor's top at 0.5. This flat overlap of
    // 0.02 puts the expected height of the points at 0.49.
    GameObject* crate = Make("Crate", {0.0f, 0.98f});
    AddBody(crate);
    AddBox(crate, {1.0f, 1.0f});
    crate->AddComponent<ContactLog>();
    GameObject* floor = Make("Floor", {0.0f, 0.0f});
    AddBox(floor, {6.0f, 1.0f});
    Step();
    ASSERT_EQ(Log(crate)->enters.size(), 1u);
    const Collision2D& c = Log(crate)->enters[0];
    ASSERT_EQ(c.contactCount(), 2);
    // The order of the two corners is left open, so the smaller and the larger x are compared
    // instead of the first and the second.
    float xs[2] = {c.GetContact(0).point.x, c.GetContact(1).point.x};
    EXPECT_NEAR(std::min(xs[0], xs[1]), -0.5f, 0.03f);
    EXPECT_NEAR(std::max(xs[0], xs[1]), 0.5f, 0.03f);
    EXPECT_NEAR(c.GetContact(0).point.y, 0.49f, 0.03f);
}

TEST_F(PhysicsTest, EnterReportsTheVelocityOfTheImpact) {
    GameObject* ball = Ball("Ball", {0.0f, 0.0f});
    ball->GetComponent<Rigidbody2D>()->SetVelocity({10.0f, 0.0f});
    // The wall's left face is at 1.2 - 0.25 = 0.95 and the ball's edge at 0.5. At 0.2 a step the
    // gap of 0.45 closes in the third step, well within the five.
    GameObject* wall = Make("Wall", {1.2f, 0.0f});
    AddBox(wall, {0.5f, 4.0f});
    wall->AddComponent<ContactLog>();
    Step(5);
    ASSERT_EQ(Log(ball)->enters.size(), 1u);
    // The value is the other side's velocity minus the receiver's own: 0 - 10 for the ball and 10
    // - 0 for the wall. It has to be taken before the solver runs, because the solver stops the
    // ball.
    EXPECT_NEAR(Log(ball)->enters[0].relativeVelocity.x, -10.0f, 1e-3f);
    EXPECT_NEAR(Log(wall)->enters[0].relativeVelocity.x, 10.0f, 1e-3f);
    EXPECT_EQ(Log(wall)->enters[0].rigidbody, ball->GetComponent<Rigidbody2D>());
    EXPECT_EQ(Log(ball)->enters[0].rigidbody, nullptr);  // the wall is static
    // The wall stopped the ball instead of letting it through.
    EXPECT_LT(ball->transform()->position().x, 0.5f);
}

struct MatrixCase {
    const char* name;
    const char* layerA;
    const char* layerB;
    bool collide;
};

class CollisionMatrixTest : public PhysicsTest, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(CollisionMatrixTest, IgnoredLayerPairsNeitherTouchNorReport) {
    const MatrixCase& tc = GetParam();
    GameObject* a = Ball("A", {0.0f, 0.0f}, 0.5f, LayerMask::NameToLayer(tc.layerA));
    // The centres are 0.6 apart and the radii add up to 1. A pair that may collide is pushed
    // towards a gap of 1, while nothing acts on an ignored pair.
    GameObject* b = Ball("B", {0.6f, 0.0f}, 0.5f, LayerMask::NameToLayer(tc.layerB));
    Step(5);
    EXPECT_EQ(!Log(a)->With("B").empty(), tc.collide);
    EXPECT_EQ(!Log(b)->With("A").empty(), tc.collide);
    // Colliding balls push apart; ignored ones stay where they overlap.
    float gap = b->transform()->position().x - a->transform()->position().x;
    if (tc.collide)
        EXPECT_GT(gap, 0.95f);
    else
        EXPECT_NEAR(gap, 0.6f, 1e-4f);
}

// Ghost and Enemy are tried both ways round, since the answer must not depend on which side is A.
// Ghost with Ghost shows that a layer which ignores another one can still meet itself.
INSTANTIATE_TEST_SUITE_P(Pairs, CollisionMatrixTest,
                         ::testing::Values(MatrixCase{"GhostEnemy", "Ghost", "Enemy", false},
                                           MatrixCase{"EnemyGhost", "Enemy", "Ghost", false},
                                           MatrixCase{"PlayerEnemy", "Player", "Enemy", true},
                                           MatrixCase{"GhostGhost", "Ghost", "Ghost", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, IgnoringALayerPairAtRunTimeEndsLiveContacts) {
    int player = LayerMask::NameToLayer("Player"), enemy = LayerMask::NameToLayer("Enemy");
    GameObject* a = Ball("A", {0.0f, 0.0f}, 0.5f, player);
    GameObject* b = Ball("B", {0.9f, 0.0f}, 0.5f, enemy);
    // A kinematic A stays where it is, so B alone takes the push of the contact.
    a->GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    Step(2);
    Physics2D::IgnoreLayerCollision(player, enemy);
    // The first step ends the contact with an Exit, and the second shows that the pair then stays
    // silent.
    Step(2);
    EXPECT_EQ(Log(a)->With("B"), (Events{"CollisionEnter", "CollisionStay", "CollisionExit"}));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(player, enemy));
    Physics2D::IgnoreLayerCollision(player, enemy, false);
    // The solver has pushed B outwards in the meantime, so it is put back to overlap by 0.1.
    b->transform()->SetPosition(Vector2{0.9f, 0.0f});
    Step();
    EXPECT_EQ(Last(Log(a)->With("B")), "CollisionEnter");
}

TEST_F(PhysicsTest, ChangingAnObjectsLayerTakesEffectNextStep) {
    GameObject* a = Ball("A", {0.0f, 0.0f}, 0.5f, LayerMask::NameToLayer("Enemy"));
    GameObject* b = Ball("B", {0.9f, 0.0f}, 0.5f, LayerMask::NameToLayer("Ghost"));
    Step();
    EXPECT_TRUE(Log(a)->events.empty());
    // Enemy and Ghost ignored each other, so the overlap was silent until now. Enemy and Player
    // may collide, and the next step must give an Enter although nothing has moved.
    b->layer = LayerMask::NameToLayer("Player");
    Step();
    EXPECT_EQ(Log(a)->With("B"), Events{"CollisionEnter"});
}

// A pooled bullet that switches itself off when it hits and is handed out again at once.
struct ReuseCase {
    const char* name;
    bool reuseInsideCallback;  // else: reused by a spawner in the same frame's Update
};

// Hands its bullet out again as soon as it finds it switched off. The position is set before the
// bullet is switched on, so that it enters the world at the new place and does not touch anything
// at the old one.
class Spawner : public Behaviour {
public:
    GameObject* bullet = nullptr;
    Vector2 at;
    void Update() override {
        if (bullet && !bullet->activeSelf()) {
            bullet->transform()->SetPosition(at);
            bullet->SetActive(true);
        }
    }
};

class PooledReuseTest : public PhysicsTest, public ::testing::WithParamInterface<ReuseCase> {};

TEST_P(PooledReuseTest, BulletSwitchedOffInItsOwnCallbackComesBackWithoutStaleContacts) {
    const ReuseCase& tc = GetParam();
    GameObject* first = Make("First", {0.0f, 0.0f});
    AddBox(first, {1.0f, 1.0f});
    first->AddComponent<ContactLog>();
    GameObject* second = Make("Second", {30.0f, 0.0f});
    AddBox(second, {1.0f, 1.0f});
    second->AddComponent<ContactLog>();

    // The bullet's right edge at -0.4 is 0.1 inside the first box, whose left face is at -0.5, so
    // the hit comes in the first step. At 29.1 it overlaps the second box by the same amount.
    GameObject* bullet = Ball("Bullet", {-0.9f, 0.0f}, 0.5f);
    const Vector2 reuseAt{29.1f, 0.0f};  // touching the second box
    int hits = 0;
    Log(bullet)->onCollisionEnter = [&](const Collision2D&) {
        // The hit on the second box calls this again, and without the guard the bullet would
        // switch itself off there too.
        if (++hits > 1) return;
        bullet->SetActive(false);
        if (tc.reuseInsideCallback) {
            bullet->transform()->SetPosition(reuseAt);
            bullet->SetActive(true);
        }
    };
    // Without a bullet to look after, the spawner does nothing, so the callback case runs with the
    // same scene.
    Spawner* spawner = Make("Spawner", {100.0f, 100.0f})->AddComponent<Spawner>();
    if (!tc.reuseInsideCallback) {
        spawner->bullet = bullet;
        spawner->at = reuseAt;
    }

    Step();  // the hit; the bullet is back at the second box by the end of this frame
    EXPECT_TRUE(bullet->activeInHierarchy());
    // Enter and Exit come within one frame, although the bullet is active again at its end. The
    // old contact must not pass for a live one just because the same objects are back.
    EXPECT_EQ(Log(first)->With("Bullet"), (Events{"CollisionEnter", "CollisionExit"}));
    EXPECT_EQ(Physics2D::OverlapPoint({-0.9f, 0.0f}), nullptr) << "the old shape is gone";
    EXPECT_EQ(Physics2D::OverlapPoint(reuseAt), bullet->GetComponent<Collider2D>()) << "the new one is in place";

    Step(3);
    // The bullet's new life hears only about the second box.
    EXPECT_EQ(Log(bullet)->With("First"), Events{"CollisionEnter"});
    // Three steps at the second box give one Enter and two Stays. The bullet hears no Exit from
    // the first box, because that contact ended by switching off the bullet itself.
    EXPECT_EQ(Log(bullet)->With("Second"), (Events{"CollisionEnter", "CollisionStay", "CollisionStay"}));
    EXPECT_EQ(Log(first)->With("Bullet"), (Events{"CollisionEnter", "CollisionExit"}));
    EXPECT_EQ(Log(second)->With("Bullet"), (Events{"CollisionEnter", "CollisionStay", "CollisionStay"}));
}

INSTANTIATE_TEST_SUITE_P(When, PooledReuseTest,
                         ::testing::Values(ReuseCase{"InsideCallback", true}, ReuseCase{"InUpdate", false}),
                         [](const auto& info) { return std::string(info.param.name); });

/// Flies its kinematic body by position every fixed step, as the game's movers do.
class Flyer : public Behaviour {
public:
    Vector2 velocity;
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody2D>();
        // A MovePosition() call covers one step, so the move is asked for anew each time, from
        // where the body is now.
        rb->MovePosition(rb->position() + velocity * Time::fixedDeltaTime);
    }
};

TEST_F(PhysicsTest, ATriggerFlyingLongerThanTheSleepDelayStillHitsABodyAtRest) {
    GameObject* dummy = Ball("Dummy", {20.0f, 0.0f});
    GameObject* bullet = Make("Bullet", {0.0f, 0.0f});
    AddBody(bullet, RigidbodyType2D::Kinematic);
    AddCircle(bullet, 0.1f, true);
    bullet->AddComponent<ContactLog>();
    bullet->AddComponent<Flyer>()->velocity = {10.0f, 0.0f};

    // At 0.2 a step the bullet has come to x = 12. Box2D judges rest by velocity, and a trigger
    // that is placed has none, so it must be kept from falling asleep in flight: Box2D updates no
    // contact between two sleeping bodies.
    Step(60);  // over a second of flight; the dummy has long gone to sleep
    EXPECT_FALSE(dummy->GetComponent<Rigidbody2D>()->IsAwake());
    EXPECT_TRUE(Log(dummy)->events.empty());
    // The shapes touch with their centres 0.6 apart, so the bullet has 19.4 units to fly. At 10 a
    // second that is 1.94 s, or step 97 of the 120.
    Step(60);  // it arrives after about 1.9 s
    EXPECT_EQ(First(Log(dummy)->With("Bullet")), "TriggerEnter");
    EXPECT_EQ(First(Log(bullet)->With("Dummy")), "TriggerEnter");
}

struct FlightCase {
    const char* name;
    // This must be a unit vector, as the test multiplies it by both the speed and the distance.
    Vector2 direction;  // of a flight of 0.4 a step
};

class PlacedFlightTest : public PhysicsTest, public ::testing::WithParamInterface<FlightCase> {};

// A flying trigger is placed every step, which tells the broad phase nothing of its motion;
// its box is stretched ahead instead, so it is refitted only every other step.
TEST_P(PlacedFlightTest, ATriggerIsRefittedEveryOtherStepAndStillHitsOnTime) {
    const Vector2 dir = GetParam().direction;
    // After step 13 the bullet has flown 5.2 and is still 0.8 away; after step 14 it has flown 5.6
    // and is within reach.
    GameObject* dummy = Ball("Dummy", dir * 6.0f);  // touched once 0.6 apart: on step 14
    GameObject* bullet = Make("Bullet", {0.0f, 0.0f});
    Rigidbody2D* rb = AddBody(bullet, RigidbodyType2D::Kinematic);
    AddCircle(bullet, 0.1f, true);
    bullet->AddComponent<Flyer>()->velocity = dir * 20.0f;
    Step();

    b2Body* body = nullptr;
    // Looks for the Box2D body by its user data, which holds the address of the Rigidbody2D.
    for (b2Body* b = PhysicsSystem::Get().world().GetBodyList(); b; b = b->GetNext())
        if (b->GetUserData().pointer == reinterpret_cast<uintptr_t>(rb)) body = b;
    ASSERT_NE(body, nullptr);
    const b2BroadPhase& broadPhase = PhysicsSystem::Get().world().GetContactManager().m_broadPhase;
    // Box2D has no getter for the proxy id. GetAABB() returns a reference to the box inside a
    // b2FixtureProxy, and that box is the struct's first member, so the cast leads back to the
    // whole proxy. This depends on Box2D's layout and fails if the member moves.
    const int proxy = reinterpret_cast<const b2FixtureProxy&>(body->GetFixtureList()->GetAABB(0)).proxyId;
    int refits = 0;
    b2AABB last = broadPhase.GetFatAABB(proxy);
    for (int i = 2; i <= 13; ++i) {
        Step();
        const b2AABB now = broadPhase.GetFatAABB(proxy);
        // The broad phase keeps the enlarged box unchanged while the shape stays within it, so a
        // changed corner means a refit. The comparison adds 0 or 1.
        refits += now.lowerBound != last.lowerBound || now.upperBound != last.upperBound;
        last = now;
    }
    // Steps 2 to 13 are twelve steps, so a refit in every other one makes six. One refit per step
    // would give twelve.
    EXPECT_EQ(refits, 6);
    EXPECT_TRUE(Log(dummy)->events.empty());
    Step();
    EXPECT_EQ(First(Log(dummy)->With("Bullet")), "TriggerEnter");
}

INSTANTIATE_TEST_SUITE_P(Directions, PlacedFlightTest,
                         ::testing::Values(FlightCase{"Right", {1.0f, 0.0f}}, FlightCase{"UpAndLeft", {-0.6f, 0.8f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, DestroyingTheOtherObjectInACallbackEndsItsContactsSafely) {
    GameObject* mine = Make("Mine", {0.0f, 0.0f});
    AddCircle(mine, 0.5f, /*trigger=*/true);
    ContactLog* mineLog = mine->AddComponent<ContactLog>();
    // Both balls reach 0.2 into the mine, but at 1.6 apart they do not touch each other.
    GameObject* a = Ball("A", {0.8f, 0.0f});
    GameObject* b = Ball("B", {-0.8f, 0.0f});
    // Destroy() takes effect at the end of the frame, so the other object can still be used while
    // the contacts of this step are reported.
    mineLog->onTriggerEnter = [](Collider2D* other) { Object::Destroy(other->gameObject()); };
    Step();
    // Both left at the end of the frame; the mine heard each enter and each exit.
    EXPECT_EQ(mineLog->With("A"), (Events{"TriggerEnter", "TriggerExit"}));
    EXPECT_EQ(mineLog->With("B"), (Events{"TriggerEnter", "TriggerExit"}));
    (void)a;
    (void)b;
    Step(2);
    // Two Enters and two Exits make four. Later steps must not report an Exit again for objects
    // that are gone.
    EXPECT_EQ(mineLog->events.size(), 4u);
}

TEST_F(PhysicsTest, DeactivatingTheOtherObjectInsideItsEnterRaisesItsExitAfterwards) {
    GameObject* player = Ball("Player", {0.0f, 0.0f});
    GameObject* enemy = Ball("Enemy", {0.9f, 0.0f});
    // The receiver is the player, so c.gameObject is the enemy. It goes while its Enter is still
    // being delivered, and the Exit must come after that Enter.
    Log(player)->onCollisionEnter = [&](const Collision2D& c) { c.gameObject->SetActive(false); };
    Step();
    EXPECT_EQ(Log(player)->With("Enemy"), (Events{"CollisionEnter", "CollisionExit"}));
    EXPECT_FALSE(enemy->activeSelf());
    // Which side is told first is left open: the enemy may have heard its Enter before it was
    // switched off, or nothing at all.
    EXPECT_TRUE(Log(enemy)->With("Player").size() <= 1u) << "the inactive enemy hears no exit";
}

TEST_F(PhysicsTest, SimulatedOffEndsContactsForBothAndOnBringsThemBack) {
    GameObject* a = Ball("A", {0.0f, 0.0f});
    // The overlap is just 0.01, but Box2D's solver leaves about 0.005 of it, so the balls still
    // touch when the simulation of A is switched on again.
    GameObject* b = Ball("B", {0.99f, 0.0f});
    a->GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    Step(2);
    a->GetComponent<Rigidbody2D>()->simulated = false;
    Step(2);
    EXPECT_EQ(Log(a)->With("B"), (Events{"CollisionEnter", "CollisionStay", "CollisionExit"}));
    // Both objects stay active here, so both hear the Exit, unlike an object that was deactivated.
    EXPECT_EQ(Log(b)->With("A"), (Events{"CollisionEnter", "CollisionStay", "CollisionExit"}));
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
    a->GetComponent<Rigidbody2D>()->simulated = true;
    Step();
    EXPECT_EQ(Last(Log(a)->With("B")), "CollisionEnter");
}

TEST_F(PhysicsTest, ReshapingATouchingColliderKeepsTheContactGoing) {
    GameObject* zone = Make("Zone", {0.0f, 0.0f});
    CircleCollider2D* ring = AddCircle(zone, 1.0f, /*trigger=*/true);
    // The radii add up to 1.5 at a distance of 1.2, so the shapes overlap by 0.3 from the start,
    // and the growing zone makes that more.
    GameObject* ball = Ball("Ball", {1.2f, 0.0f}, 0.5f);
    Step();
    // A tween grows the zone a little every step; the overlap never ends.
    for (int i = 0; i < 4; ++i) {
        // The new scale alters the shape in each pass. The running contact has to be carried over
        // to it, or the ball would hear an Exit and a new Enter instead of a Stay.
        zone->transform()->SetLocalScale({1.0f + 0.1f * (i + 1), 1.0f + 0.1f * (i + 1), 1.0f});
        ring->offset = {0.01f * i, 0.0f};
        Step();
    }
    EXPECT_EQ(Log(ball)->With("Zone"),
              (Events{"TriggerEnter", "TriggerStay", "TriggerStay", "TriggerStay", "TriggerStay"}));
    // Shrinking it until the ball is outside ends the overlap once.
    zone->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    Step(2);
    EXPECT_EQ(Last(Log(ball)->With("Zone")), "TriggerExit");
    EXPECT_EQ(Log(ball)->With("Zone").size(), 6u);
}

// Hears beginnings and ends only, so its resting pairs have nobody listening for Stay.
class EnterExitCount : public Behaviour {
public:
    int enters = 0, exits = 0;
    void OnTriggerEnter2D(Collider2D*) override { ++enters; }
    void OnTriggerExit2D(Collider2D*) override { ++exits; }
};

TEST_F(PhysicsTest, AReshapeThatPartsShapesEndsTheContactWithoutStayListeners) {
    GameObject* zone = Make("Zone", {0.0f, 0.0f});
    AddCircle(zone, 1.0f, /*trigger=*/true);
    auto* count = zone->AddComponent<EnterExitCount>();
    // Put together by hand and not with Ball(), because a ContactLog would listen for Stay.
    GameObject* ball = Make("Ball", {1.2f, 0.0f});
    AddBody(ball);
    AddCircle(ball, 0.5f);
    Step(3);
    EXPECT_EQ(count->enters, 1);
    // The shrunk shape is rebuilt and no longer meets the ball: nothing begins again.
    zone->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    Step(2);
    EXPECT_EQ(count->exits, 1);
    EXPECT_EQ(count->enters, 1);
}

TEST_F(PhysicsTest, FlippingTheTriggerFlagSwapsTheKindOfContact) {
    GameObject* zone = Make("Zone", {0.0f, 0.0f});
    CircleCollider2D* c = AddCircle(zone, 0.5f);
    GameObject* ball = Ball("Ball", {0.99f, 0.0f});
    Step();
    // The running contact has to end as a collision before it begins again as a trigger, both in
    // the next step. Otherwise a listener would be left with an Enter that has no Exit of its own
    // kind.
    c->isTrigger = true;
    Step();
    EXPECT_EQ(Log(ball)->With("Zone"), (Events{"CollisionEnter", "CollisionExit", "TriggerEnter"}));
}

TEST_F(PhysicsTest, PolygonWithTwoPathsCollidesOnBoth) {
    GameObject* walls = Make("Walls", {0.0f, 0.0f});
    auto* poly = walls->AddComponent<PolygonCollider2D>();
    // A square on the left and a concave L on the right, as one collider.
    poly->SetPath(0, {{-6, -1}, {-4, -1}, {-4, 1}, {-6, 1}});
    // Box2D takes convex polygons, so the L, with its inner corner at (5, 0), has to be cut into
    // pieces. Listeners must still see one collider.
    poly->SetPath(1, {{4, -1}, {8, -1}, {8, 0}, {5, 0}, {5, 3}, {4, 3}});
    walls->AddComponent<ContactLog>();

    GameObject* left = Ball("Left", {-3.6f, 0.0f});     // against the square's right side
    // The ball overlaps the top of the L's foot at y = 0 and the right side of its upright at x =
    // 5, by 0.1 each.
    GameObject* inner = Ball("Inner", {5.4f, 0.4f});    // in the L's inner corner
    GameObject* outside = Ball("Outside", {0.0f, 5.0f});
    Step(2);
    EXPECT_EQ(poly->pathCount(), 2);
    EXPECT_GE(poly->shapeCount(), 3) << "the square is one piece, the L at least two";
    EXPECT_EQ(Log(left)->With("Walls"), (Events{"CollisionEnter", "CollisionStay"}));
    EXPECT_EQ(Log(inner)->With("Walls"), (Events{"CollisionEnter", "CollisionStay"}));
    EXPECT_TRUE(Log(outside)->events.empty());
    // The ball in the inner corner touches two pieces of the L: one report, two sides.
    ASSERT_EQ(Log(inner)->enters.size(), 1u);
    bool fromBelow = false, fromLeft = false;
    // Normals face the ball: up from the foot of the L and to the right from its upright. Both
    // must be found among the points of the single report.
    for (const ContactPoint2D& p : Log(inner)->enters[0].contacts) {
        fromBelow |= p.normal.y > 0.9f;
        fromLeft |= p.normal.x > 0.9f;
    }
    EXPECT_TRUE(fromBelow && fromLeft);
    EXPECT_EQ(Log(walls)->With("Left"), (Events{"CollisionEnter", "CollisionStay"}));
    EXPECT_EQ(Log(walls)->With("Inner"), (Events{"CollisionEnter", "CollisionStay"}));
}

TEST_F(PhysicsTest, ChildColliderRidesOnItsParentsBodyAndBothObjectsHearIt) {
    GameObject* ship = Make("Ship", {0.0f, 0.0f});
    Rigidbody2D* rb = AddBody(ship, RigidbodyType2D::Kinematic);
    ship->AddComponent<ContactLog>();
    GameObject* wing = GameObject::Create("Wing");
    wing->transform()->SetParent(ship->transform(), false);
    wing->transform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
    // The wing has no Rigidbody2D, so its circle belongs to the ship's body, at the wing's offset
    // from it.
    CircleCollider2D* wingShape = AddCircle(wing, 0.25f);
    wing->AddComponent<ContactLog>();
    EXPECT_EQ(wingShape->attachedRigidbody(), rb);

    GameObject* rock = Make("Rock", {5.0f, 0.0f});
    AddBody(rock);
    AddCircle(rock, 0.5f);
    rb->SetVelocity({5.0f, 0.0f});
    // The wing's centre starts at x = 1 and moves 0.1 a step, so it passes 4.25 in step 33. The
    // other two steps are a margin.
    Step(35);  // the wing reaches the rock at x = 4.25
    EXPECT_EQ(First(Log(wing)->With("Rock")), "CollisionEnter");
    // The ship has no collider of its own and hears the contact as the owner of the body.
    EXPECT_EQ(First(Log(ship)->With("Rock")), "CollisionEnter");
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(ship->transform()->position()) + Vector2{1.0f, 0.0f}), wingShape);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(PhysicsTest, ListenersAddedOrRemovedLaterAreHeardFromTheNextStep) {
    GameObject* ball = Make("Ball", {0.0f, 0.0f});
    AddBody(ball);
    AddCircle(ball, 0.5f);
    GameObject* wall = Make("Wall", {0.0f, 0.9f});
    AddBox(wall, {4.0f, 1.0f});
    Step(2);
    // The contact is two steps old by now, so the new listener starts with Stay; the Enter it
    // missed is not repeated.
    ContactLog* late = ball->AddComponent<ContactLog>();
    Step(2);
    EXPECT_EQ(late->With("Wall"), (std::vector<std::string>{"CollisionStay", "CollisionStay"}));
    Object::Destroy(late);
    // The ball again has one listener, but a different one, so the change must be noticed even
    // where the number of listeners stays the same.
    ContactLog* other = ball->AddComponent<ContactLog>();
    Step();
    EXPECT_EQ(other->With("Wall"), std::vector<std::string>{"CollisionStay"});
}

TEST_F(PhysicsTest, AListenerAddedLaterToTheBodyOfAChildColliderIsHeard) {
    GameObject* ship = Make("Ship", {0.0f, 0.0f});
    AddBody(ship);
    GameObject* hull = GameObject::Create("Hull");
    hull->transform()->SetParent(ship->transform(), false);
    AddCircle(hull, 0.5f);
    GameObject* wall = Make("Wall", {0.0f, 0.9f});
    AddBox(wall, {4.0f, 1.0f});
    Step(2);
    // This listener touches nothing. Its arrival must not hide the one that is added to the ship
    // right after it.
    GameObject::Create("Sound")->AddComponent<ContactLog>();  // one-shot objects come and go meanwhile
    // The listener sits on the ship, while the collider is on the hull, so the new listener has to
    // be found through the body and not through the collider's own object.
    ContactLog* late = ship->AddComponent<ContactLog>();
    Step(2);
    EXPECT_EQ(late->With("Wall"), (std::vector<std::string>{"CollisionStay", "CollisionStay"}));
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(PhysicsTest, WithoutCallbacksOnDisableALeavingObjectEndsSilently) {
    Physics2D::callbacksOnDisable = false;
    GameObject* a = Ball("A", {0.0f, 0.0f});
    GameObject* b = Ball("B", {0.9f, 0.0f});
    Step();
    b->SetActive(false);
    Step();
    // A hears neither an Exit nor another Stay, so its log still ends with the first Enter.
    EXPECT_EQ(Log(a)->With("B"), std::vector<std::string>{"CollisionEnter"});
    b->SetActive(true);
    // Puts B back to an overlap of 0.1, since the solver has pushed the two balls apart in the
    // first step.
    b->transform()->SetPosition(Vector2{0.9f, 0.0f});
    Step();
    EXPECT_EQ(Last(Log(a)->With("B")), "CollisionEnter") << "and a new contact begins afresh";
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(PhysicsTest, SteppingFromInsideACallbackIsRefused) {
    GameObject* a = Ball("A", {0.0f, 0.0f});
    Ball("B", {0.9f, 0.0f});
    // Must exist before the step, so that it catches the error logged during it.
    LogCapture capture;
    // A nested step would change the contacts while they are still being reported. The call has to
    // log its error and do nothing else, so that the outer step carries on and A is left with a
    // single Enter.
    Log(a)->onCollisionEnter = [](const Collision2D&) { Physics2D::Simulate(0.02f); };
    Step();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "inside a contact callback"));
    EXPECT_EQ(Log(a)->With("B"), std::vector<std::string>{"CollisionEnter"});
}

}  // namespace
}  // namespace engine::testing
