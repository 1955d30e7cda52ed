// Bodies: poses between Transforms and the world, activation, time scale, moves.
#include "PhysicsScene.h"

namespace engine::testing {
namespace {

// No force acts here, so 50 steps of 0.02 s move the ball by its velocity alone: x goes from 1 to
// 4 and y from 2 to 1.
TEST_F(PhysicsTest, StepsWriteBodyPosesBackToTransforms) {
    GameObject* ball = Ball("Ball", {1.0f, 2.0f});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    ball->transform()->SetPosition({1.0f, 2.0f, 7.0f});  // the draw depth must survive
    rb->SetVelocity({3.0f, -1.0f});
    rb->SetAngularVelocity(90.0f);
    Step(50);  // one second
    Vector3 p = ball->transform()->position();
    EXPECT_NEAR(p.x, 4.0f, 1e-3f);
    EXPECT_NEAR(p.y, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(p.z, 7.0f);
    // Box2D divides the spin by 1 + 0.02 * 0.05 = 1.001 in each step, so 50 turns of nearly 1.8
    // degrees add up to about 87.75 instead of 90.
    EXPECT_NEAR(ball->transform()->rotation(), 87.8f, 0.2f);  // angular drag 0.05 takes a little
    EXPECT_NEAR(rb->position().x, 4.0f, 1e-3f);
    // The write-back must not leave the flag up, or the step's own result would look like a move
    // made by code.
    EXPECT_FALSE(ball->transform()->hasChanged);
}

TEST_F(PhysicsTest, CodeMovingATransformTeleportsItsBody) {
    GameObject* ball = Ball("Ball", {0.0f, 0.0f});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetVelocity({1.0f, 0.0f});
    Step();
    ball->transform()->SetPosition(Vector2{10.0f, 10.0f});
    ball->transform()->SetRotation(30.0f);
    Step();
    // One step at velocity 1 adds 0.02 to the new place. The Transform therefore has to reach the
    // body before the world steps; the other way round x would be 10.
    EXPECT_NEAR(rb->position().x, 10.02f, 1e-4f) << "teleported, then moved on by its velocity";
    EXPECT_NEAR(rb->position().y, 10.0f, 1e-4f);
    EXPECT_NEAR(rb->rotation(), 30.0f, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f) << "a teleport keeps the velocity";
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
    // Setting the body's pose moves the body at once and the Transform after the step.
    rb->SetVelocity({0.0f, 0.0f});
    rb->SetPosition({-3.0f, 1.0f});
    rb->SetRotation(-45.0f);
    // The query runs before the step, so it finds the moved body while the Transform still waits
    // for its write-back.
    EXPECT_EQ(Physics2D::OverlapPoint({-3.0f, 1.0f}), ball->GetComponent<Collider2D>());
    Step();
    EXPECT_NEAR(ball->transform()->position().x, -3.0f, 1e-4f);
    EXPECT_NEAR(ball->transform()->rotation(), -45.0f, 1e-3f);
}

TEST_F(PhysicsTest, MovingAParentCarriesBodiesBelowIt) {
    GameObject* pool = Make("Pool", {0.0f, 0.0f});
    GameObject* ball = Ball("Ball", {0.0f, 0.0f});
    ball->transform()->SetParent(pool->transform());
    ball->GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    Step();
    // The ball's local position is not touched. Its world position changes through the parent, and
    // that has to count as a move of the kinematic body, which has no velocity to get there by
    // itself.
    pool->transform()->SetPosition(Vector2{5.0f, 0.0f});
    Step();
    EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(ball->transform()->position().x, 5.0f, 1e-4f);
}

TEST_F(PhysicsTest, StaticColliderFollowsItsTransform) {
    GameObject* post = Make("Post", {0.0f, 0.0f});
    auto* box = AddBox(post, {1.0f, 1.0f});
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    Step();
    post->transform()->SetPosition(Vector2{3.0f, 0.0f});
    // Pushes the moved Transform into the world without a step, so the queries below see the new
    // place.
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapPoint({3.0f, 0.0f}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
    Rect b = box->bounds();
    // The rect's x is its left edge: centre 3 minus half of the width 1.
    EXPECT_NEAR(b.x, 2.5f, 1e-4f);
    EXPECT_NEAR(b.width, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, InactiveObjectsLeaveTheWorldAndComeBackWhereTheirTransformIs) {
    GameObject* ball = Ball("Ball", {0.0f, 0.0f});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetVelocity({2.0f, 0.0f});
    Step();
    int bodies = Physics2D::bodyCount();
    ball->SetActive(false);
    EXPECT_EQ(Physics2D::bodyCount(), bodies - 1);
    // After one step the ball stands at x = 0.04, well inside this circle, so null means that its
    // shape has left the world.
    EXPECT_EQ(Physics2D::OverlapCircle({0.0f, 0.0f}, 1.0f), nullptr);
    ball->transform()->SetPosition(Vector2{-4.0f, 3.0f});
    ball->SetActive(true);
    // No step lies between SetActive() and these checks: activation itself has to place the body
    // from the Transform.
    EXPECT_NEAR(rb->position().x, -4.0f, 1e-5f);
    EXPECT_NEAR(rb->position().y, 3.0f, 1e-5f);
    EXPECT_EQ(Physics2D::OverlapPoint({-4.0f, 3.0f}), ball->GetComponent<Collider2D>());
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5f) << "a reactivated body carries on";
}

TEST_F(PhysicsTest, PooledObjectComesBackWithTheCollidersItHasThen) {
    // A switched-off object keeps its body for its return; edits made while it was off
    // must win over what it kept.
    GameObject* ball = Ball("Ball", {0.0f, 0.0f});
    // The cast is unchecked and relies on Ball() making a circle collider.
    auto* c = static_cast<CircleCollider2D*>(ball->GetComponent<Collider2D>());
    Step();
    int bodies = Physics2D::bodyCount();

    ball->SetActive(false);
    c->radius = 2.0f;
    ball->layer = 5;
    ball->SetActive(true);
    // One shape shows that the kept one was replaced and not joined by a second. The point at 1.5
    // lies inside the new radius of 2, and the two masks tell the old layer from the new.
    EXPECT_EQ(c->shapeCount(), 1);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.0f}, 1 << 5), c) << "resized while off";
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.0f}, 1 << 0), nullptr) << "moved to another layer while off";

    ball->SetActive(false);
    c->SetEnabled(false);
    ball->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapCircle({0.0f, 0.0f}, 3.0f), nullptr) << "switched off while its object was";
    // The post lands right on the ball, so a shape still hanging on the ball's body would report a
    // contact in the next step.
    GameObject* post = Make("Post", {0.0f, 0.0f});
    AddBox(post, {1.0f, 1.0f});
    Step();
    EXPECT_TRUE(Log(ball)->events.empty()) << "no shapes left behind on the body";
    // Enabling acts at once: the shape is back, and on the ball's own body, before another step
    // runs.
    c->SetEnabled(true);
    EXPECT_EQ(c->shapeCount(), 1);
    EXPECT_EQ(c->attachedRigidbody(), ball->GetComponent<Rigidbody2D>());

    // Parts freed while off take their shapes (and the body) with them.
    ball->SetActive(false);
    Object::Destroy(c);
    Step();
    ball->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapCircle({0.0f, 0.0f}, 3.0f, 1 << 5), nullptr);
    ball->SetActive(false);
    Object::Destroy(ball);
    Step();
    // The count was first taken with the ball alone. Now the ball is gone and the post has come,
    // so the number is the same.
    EXPECT_EQ(Physics2D::bodyCount(), bodies) << "only the post's body is left";
}

TEST_F(PhysicsTest, DisabledColliderLeavesTheWorld) {
    GameObject* post = Make("Post", {0.0f, 0.0f});
    auto* box = AddBox(post, {1.0f, 1.0f});
    // Neither switch is followed by a step or a sync, so SetEnabled() has to update the world by
    // itself.
    box->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
    box->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), box);
}

TEST_F(PhysicsTest, ColliderEnabledBeforeItsBodyInOneActivationEndsUpOnTheBody) {
    // Component order: collider first, body second.
    GameObject* go = Make("Go", {2.0f, 0.0f});
    // Built while off, so that SetActive(true) brings both components into the world in one go.
    go->SetActive(false);
    auto* c = AddCircle(go, 0.5f);
    auto* rb = AddBody(go, RigidbodyType2D::Kinematic);
    go->SetActive(true);
    EXPECT_EQ(c->attachedRigidbody(), rb);
    // A collider that finds no body counts as a static one. Once it moves over to the real body,
    // that static one must go, or the count would be 2.
    EXPECT_EQ(Physics2D::bodyCount(), 1) << "no stray static body";
    rb->SetVelocity({1.0f, 0.0f});
    // One second at velocity 1 takes the body from x = 2 to 3, and the shape is found there if it
    // rides on that body.
    Step(50);
    EXPECT_EQ(Physics2D::OverlapPoint({3.0f, 0.0f}), c);
}

TEST_F(PhysicsTest, DestroyingTheBodyLeavesItsColliderStatic) {
    GameObject* go = Ball("Go", {0.0f, 0.0f});
    auto* c = go->GetComponent<Collider2D>();
    // Just the component goes, not the object, so the collider has to stand in the world without
    // it.
    Object::Destroy(go->GetComponent<Rigidbody2D>());
    Step();
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), c);
    // A body added later takes the collider back.
    auto* rb = AddBody(go, RigidbodyType2D::Kinematic);
    EXPECT_EQ(c->attachedRigidbody(), rb);
    EXPECT_EQ(Physics2D::bodyCount(), 1);
}

// A step takes over the passes of newly loaded settings once and then leaves the fields alone.
// That is why the 6 set by code survives a step, while the reset brings back 8 and 3.
TEST_F(PhysicsTest, SolverPassesComeFromEachSettingsLoadAndCodeMayChangeThemAfter) {
    Ball("Ball", {0.0f, 0.0f});
    ASSERT_TRUE(ProjectSettings::LoadFromText(R"({"physics2D": {"velocityIterations": 4, "positionIterations": 2}})", "p.json"));
    Step();
    EXPECT_EQ(Physics2D::velocityIterations, 4);
    EXPECT_EQ(Physics2D::positionIterations, 2);
    Physics2D::velocityIterations = 6;
    Step();
    EXPECT_EQ(Physics2D::velocityIterations, 6);
    ProjectSettings::ResetToDefaults();
    Step();
    EXPECT_EQ(Physics2D::velocityIterations, 8);
    EXPECT_EQ(Physics2D::positionIterations, 3);
}

TEST_F(PhysicsTest, CollidersWithoutABodyAreFoundWhereverTheyAreMovedAddedOrRemoved) {
    // Enough of them to fill several of the bodies such colliders share.
    std::vector<GameObject*> posts;
    for (int i = 0; i < 100; ++i) {
        // Posts of width 1 stand 2 apart, so a query at one post's centre cannot hit its
        // neighbour.
        posts.push_back(Make("Post", {static_cast<float>(i) * 2.0f, 0.0f}));
        AddBox(posts.back(), {1.0f, 1.0f});
    }
    Step();
    // The count gives each collider without a Rigidbody2D a body of its own, although several of
    // them share a real one.
    EXPECT_EQ(Physics2D::bodyCount(), 100);
    // Indices 0, 3, ... 99 go, which is 34 posts. Of the others, 33 have i % 3 == 1 and are moved
    // next, and 33 stay.
    for (int i = 0; i < 100; i += 3) Object::Destroy(posts[static_cast<size_t>(i)]);  // room on every shared body
    Step();
    for (int i = 1; i < 100; i += 3) posts[static_cast<size_t>(i)]->transform()->SetPosition(Vector2{i * 2.0f, 10.0f});
    for (int i = 0; i < 40; ++i) AddBox(Make("New", {i * 2.0f, -10.0f}), {1.0f, 1.0f});
    Step();
    for (int i = 0; i < 100; ++i) {
        Collider2D* post = i % 3 == 0 ? nullptr : posts[static_cast<size_t>(i)]->GetComponent<Collider2D>();
        // By i % 3: 0 was destroyed, 1 moved up to y = 10, 2 stayed at y = 0. A shape left at its
        // old place or tied to the wrong collider shows up here.
        EXPECT_EQ(Physics2D::OverlapPoint({i * 2.0f, 0.0f}), i % 3 == 2 ? post : nullptr) << i;
        EXPECT_EQ(Physics2D::OverlapPoint({i * 2.0f, 10.0f}), i % 3 == 1 ? post : nullptr) << i;
    }
    for (int i = 0; i < 40; ++i) EXPECT_NE(Physics2D::OverlapPoint({i * 2.0f, -10.0f}), nullptr) << i;
    EXPECT_EQ(Physics2D::bodyCount(), 100 - 34 + 40);
}

TEST_F(PhysicsTest, AWallMovedOntoASleepingBodyIsFelt) {
    GameObject* ball = Ball("Ball", {0.0f, 0.0f});
    GameObject* wall = Make("Wall", {10.0f, 0.0f});
    AddBox(wall, {4.0f, 1.0f});
    Step(60);  // over the sleep delay
    ASSERT_FALSE(ball->GetComponent<Rigidbody2D>()->IsAwake());
    // The wall's lower edge comes to 0.9 - 0.5 = 0.4, which is 0.1 inside the ball's top at 0.5.
    // Box2D updates no contact between a static and a sleeping body, so the move has to wake the
    // ball.
    wall->transform()->SetPosition(Vector2{0.0f, 0.9f});
    Step();
    EXPECT_EQ(First(Log(ball)->With("Wall")), "CollisionEnter");
    Step(10);
    EXPECT_LT(ball->transform()->position().y, -0.05f) << "pushed out of the wall";
}

TEST_F(PhysicsTest, NothingMovesWhileTheTimeScaleIsZero) {
    GameObject* ball = Ball("Ball", {0.0f, 0.0f});
    // The balls overlap from the start, 0.9 apart with radii of 0.5, so a single real step is
    // enough for an Enter. None may come while time stands still.
    GameObject* other = Ball("Other", {0.9f, 0.0f});
    ball->GetComponent<Rigidbody2D>()->SetVelocity({1.0f, 0.0f});
    Time::timeScale = 0.0f;
    Step(20);
    EXPECT_FLOAT_EQ(ball->transform()->position().x, 0.0f);
    EXPECT_TRUE(Log(ball)->events.empty());
    EXPECT_TRUE(Log(other)->events.empty());
    Time::timeScale = 1.0f;
    Step();
    EXPECT_EQ(First(Log(ball)->With("Other")), "CollisionEnter");
}

struct MoveCase {
    const char* name;
    RigidbodyType2D type;
    float linearDrag;
    bool trigger;  // a kinematic trigger is placed directly, the others move by velocity
};

class MovePositionTest : public PhysicsTest, public ::testing::WithParamInterface<MoveCase> {};

// Going (0.5, -0.25) in 0.02 s takes a velocity of (25, -12.5). Box2D's damping at drag 3 leaves 1
// / 1.06 of it, so a dynamic body would end at x = 0.47 without an allowance. Box2D does not damp
// kinematic bodies, so the same allowance would carry them too far.
TEST_P(MovePositionTest, LandsOnTheTargetInOneStepAndKeepsItsOwnVelocity) {
    const MoveCase& tc = GetParam();
    GameObject* mover = Ball("Mover", {0.0f, 0.0f});
    auto* rb = mover->GetComponent<Rigidbody2D>();
    rb->bodyType = tc.type;
    rb->linearDrag = tc.linearDrag;
    mover->GetComponent<Collider2D>()->isTrigger = tc.trigger;
    // The centres start 1.12 apart and are 0.75 apart at the target, against radii of 0.5 + 0.3 =
    // 0.8, so it is the move that begins the contact.
    GameObject* post = Make("Post", {0.5f, -1.0f});  // the ball at its target overlaps it
    AddBody(post);
    AddCircle(post, 0.3f);
    // Brings the edited type, drag and trigger flag to the body before the move is asked for.
    Step();
    rb->MovePosition({0.5f, -0.25f});
    Step();
    EXPECT_NEAR(rb->position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(rb->position().y, -0.25f, 1e-4f);
    EXPECT_NEAR(mover->transform()->position().x, 0.5f, 1e-4f);
    // The velocity that made the move must be gone again, or the body would drift on.
    EXPECT_NEAR(rb->velocity().magnitude(), 0.0f, 1e-5f);
    Step();
    EXPECT_EQ(First(Log(mover)->With("Post")), tc.trigger ? "TriggerEnter" : "CollisionEnter");
    Step(5);
    // Dynamic bodies are left out because the post pushes them off the target.
    if (tc.type == RigidbodyType2D::Kinematic) {
        EXPECT_NEAR(rb->position().x, 0.5f, 1e-4f) << "no move asked, no move made";
    }
}

// gtest makes the case names part of the test names, so they must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Bodies, MovePositionTest,
                         ::testing::Values(MoveCase{"Kinematic", RigidbodyType2D::Kinematic, 0.0f, false},
                                           MoveCase{"KinematicTrigger", RigidbodyType2D::Kinematic, 0.0f, true},
                                           MoveCase{"KinematicWithDrag", RigidbodyType2D::Kinematic, 3.0f, false},
                                           MoveCase{"Dynamic", RigidbodyType2D::Dynamic, 0.0f, false},
                                           MoveCase{"DynamicWithDrag", RigidbodyType2D::Dynamic, 3.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, DynamicBodyMovedByPositionStillStopsAtAWall) {
    GameObject* mover = Ball("Mover", {0.0f, 0.0f});
    auto* rb = mover->GetComponent<Rigidbody2D>();
    GameObject* wall = Make("Wall", {2.0f, 0.0f});
    AddBox(wall, {1.0f, 4.0f});
    for (int i = 0; i < 60; ++i) {
        // Asks for 0.1 more from where the body really is, so a blocked mover does not build up a
        // distant target. Unblocked, it would travel 6 units, far past the wall.
        rb->MovePosition(rb->position() + Vector2{0.1f, 0.0f});
        Step();
    }
    // The wall's left face is at 2 - 0.5 = 1.5, and the ball's centre stops one radius before it.
    EXPECT_NEAR(rb->position().x, 1.0f, 0.03f);
    EXPECT_EQ(First(Log(mover)->With("Wall")), "CollisionEnter");
}

struct SweepCase {
    const char* name;
    CollisionDetectionMode2D mode;
    bool passesThrough;
};

class SweepTest : public PhysicsTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(SweepTest, OnlyContinuousBodiesAreStoppedByThinWallsAtSpeed) {
    const SweepCase& tc = GetParam();
    GameObject* shot = Ball("Shot", {0.0f, 0.0f}, 0.1f);
    auto* rb = shot->GetComponent<Rigidbody2D>();
    rb->collisionDetectionMode = tc.mode;
    GameObject* wall = Make("Wall", {1.0f, 0.0f});
    AddBox(wall, {0.05f, 4.0f});
    Step();
    // The first step ends at 1.8, past a wall that spans 0.975 to 1.025, so looking at end
    // positions alone misses it. Box2D limits a step to 2 units by default, so a much higher speed
    // would be clipped.
    rb->SetVelocity({90.0f, 0.0f});  // 1.8 units a step, the wall is 0.05 thick
    Step(3);
    EXPECT_EQ(rb->position().x > 1.0f, tc.passesThrough) << rb->position().x;
}

INSTANTIATE_TEST_SUITE_P(Modes, SweepTest,
                         ::testing::Values(SweepCase{"Discrete", CollisionDetectionMode2D::Discrete, true},
                                           SweepCase{"Continuous", CollisionDetectionMode2D::Continuous, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ShapesFollowTheObjectsScale) {
    GameObject* go = Make("Go", {0.0f, 0.0f});
    auto* circle = AddCircle(go, 0.5f);
    go->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    Physics2D::SyncTransforms();
    // Scale 2 makes the radius 1, so 0.9 is inside. At scale -1 the radius is 0.5 again, which
    // leaves out 0.9 and takes in 0.45; the zero in z plays no part.
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.0f}), circle);
    go->transform()->SetLocalScale({-1.0f, 1.0f, 0.0f});  // a flip keeps the size
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.0f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.45f, 0.0f}), circle);
    // The offset flips with the object.
    circle->offset = {1.0f, 0.0f};
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapPoint({-1.0f, 0.0f}), circle);
}

TEST_F(PhysicsTest, EditedFieldsReachTheBodyAtTheNextStep) {
    GameObject* go = Ball("Go", {0.0f, 0.0f});
    auto* rb = go->GetComponent<Rigidbody2D>();
    rb->linearDrag = 1.0f;
    rb->SetVelocity({10.0f, 0.0f});
    Step(50);
    // Each step divides the velocity by 1.02, so after 50 steps 10 has become about 3.7.
    EXPECT_LT(rb->velocity().x, 4.0f);  // about e^-1 of the start with Box2D's damping
    EXPECT_GT(rb->velocity().x, 3.0f);
    rb->gravityScale = 1.0f;
    Physics2D::gravity = {0.0f, -10.0f};
    rb->linearDrag = 0.0f;
    rb->SetVelocity({0.0f, 0.0f});
    Step(50);
    EXPECT_NEAR(rb->velocity().y, -10.0f, 1e-3f);
    // The spin is set after the freeze and must still be gone after the next step.
    rb->SetFreezeRotation(true);
    rb->SetAngularVelocity(90.0f);
    Step();
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_FLOAT_EQ(rb->angularVelocity(), 0.0f);
}

TEST_F(PhysicsTest, MassDoesNotDependOnShapeSize) {
    GameObject* small = Ball("Small", {0.0f, 0.0f}, 0.1f);
    GameObject* large = Ball("Large", {5.0f, 0.0f}, 2.0f);
    auto* a = small->GetComponent<Rigidbody2D>();
    auto* b = large->GetComponent<Rigidbody2D>();
    a->mass = b->mass = 2.0f;
    // The step hands the new masses to the bodies. The impulses after it act at once: 4 / 2 gives
    // both a velocity of 2, although the circles' areas differ by a factor of 400.
    Step();
    a->AddForce({4.0f, 0.0f}, ForceMode2D::Impulse);
    b->AddForce({4.0f, 0.0f}, ForceMode2D::Impulse);
    EXPECT_NEAR(a->velocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(b->velocity().x, 2.0f, 1e-4f);
}

TEST_F(PhysicsTest, AForceActsForOneStepOnly) {
    auto* rb = Ball("Ball", {0.0f, 0.0f})->GetComponent<Rigidbody2D>();
    // Without drag the spin stays constant, so a later change would mean that the torque acted
    // again.
    rb->angularDrag = 0.0f;
    Step();
    rb->AddForce({10.0f, 0.0f});
    rb->AddTorque(1.0f);
    Step();
    float spin = rb->angularVelocity();
    // Force 10 for 0.02 s gives a ball of mass 1 a velocity of 0.2; a force that lasted a second
    // step would make it 0.4.
    EXPECT_NEAR(rb->velocity().x, 0.2f, 1e-4f);
    EXPECT_GT(spin, 0.0f);
    Step(3);
    EXPECT_NEAR(rb->velocity().x, 0.2f, 1e-4f) << "the force was used up by the step it waited for";
    EXPECT_NEAR(rb->angularVelocity(), spin, 1e-3f);
    rb->AddForce({10.0f, 0.0f});
    Step();
    EXPECT_NEAR(rb->velocity().x, 0.4f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
