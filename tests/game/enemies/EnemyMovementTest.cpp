// Enemies in a small headless scene: chasing with the speed cap, flocking apart,
// specials on a cooldown, freezing, fleeing, and the movers' drag.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/pools/TagLayerUtil.h"
#include "enemies/ai/AIComponent.h"
#include "enemies/ai/AIController.h"
#include "enemies/ai/AISpecial.h"
#include "enemies/HomeTowardsPlayer.h"
#include "enemies/movement/MoveComponent2D.h"
#include "enemies/movement/MoveSystem2D.h"
#include "enemies/RotatorTowardsPlayerOnEnable.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "testkit/game/GameTest.h"

namespace kelvane {
namespace {
using engine::GameObject;
using engine::Runtime;
using engine::Vector2;

// Every expected number below rests on this step: an acceleration of 10 adds 10 * 0.02 = 0.2 of
// speed per step, and 50 steps make one second.
constexpr float kStep = 0.02f;  // one frame, one physics step

// Records the physics time of each use, so a test can check both how often the special ran and the
// gap between two uses.
class CountingSpecial : public AISpecial {
public:
    std::vector<double> uses;
    void Use(AIComponent*, engine::Transform*) override { uses.push_back(engine::Time::fixedTime); }
};

class EnemyMovementTest : public kelvane::testkit::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the scene would be built on a failed base.
        if (HasFatalFailure()) return;
        player = GameObject::Create("Player");
        player->tag = "Player";
        player->transform()->SetPosition(Vector2{10, 0});
        GameObject* systems = GameObject::Create("Systems");
        ai = systems->AddComponent<AIController>();
        ai->followTransform = player->transform();
        // Sets what counts as crowded: the pairs placed 0.2 apart below push each other away,
        // while an enemy 5 units off is left to chase.
        ai->flockDistance = 1;
        systems->AddComponent<MoveSystem2D>();
    }
    // Returns an enemy that is already awake but has not been stepped. Tests may still change its
    // fields before the first StepFrames, which is how specials, flags and ranges are set up.
    AIComponent* Enemy(Vector2 at, float maxSpeed = 3, float accel = 10) {
        GameObject* go = GameObject::Create("Enemy");
        go->tag = "Enemy";
        go->layer = TagLayerUtil::Enemy;
        go->transform()->SetPosition(at);
        go->AddComponent<engine::Rigidbody2D>();
        go->AddComponent<engine::CircleCollider2D>()->radius = 0.3f;
        auto* mover = go->AddComponent<MoveComponent2D>();
        go->SetActive(false);  // set up like a template before it wakes
        // Added while the object is inactive, so the base speed and acceleration are in place
        // before the component wakes.
        auto* e = go->AddComponent<AIComponent>();
        e->moveComponent = mover;
        e->baseMaxMoveSpeed = maxSpeed;
        e->baseAcceleration = accel;
        go->SetActive(true);
        return e;
    }
    static MoveComponent2D* Mover(AIComponent* e) { return e->moveComponent.get(); }

    GameObject* player = nullptr;
    AIController* ai = nullptr;
};

TEST_F(EnemyMovementTest, AnEnemyChasesThePlayerAndIsCappedOnlyAlongTheWayItWants) {
    AIComponent* e = Enemy({0, 0});
    // Read before any frame has run: waking alone must have filled the working values from the
    // base ones.
    EXPECT_FLOAT_EQ(e->maxMoveSpeed, 3);
    EXPECT_FLOAT_EQ(e->acceleration, 10);
    Runtime::Get().StepFrames(1, kStep);
    ASSERT_EQ(AIController::aiComponents.size(), 1u);
    EXPECT_NEAR(Mover(e)->vector().x, 10 * kStep, 1e-5f);
    EXPECT_NEAR(Mover(e)->vector().y, 0, 1e-6f);
    // From rest the cap of 3 is reached after about 15 steps of 0.2, so 40 more leave plenty of
    // room. The enemy has covered only about 2 units by then and is still left of the player at x
    // = 10.
    Runtime::Get().StepFrames(40, kStep);
    // The cap stops the acceleration once the speed towards the player reaches it.
    EXPECT_GE(Mover(e)->vector().x, 3);
    // The cap is tested before accelerating, not clamped afterwards, so the speed may overshoot by
    // less than one step's gain, 0.2.
    EXPECT_LT(Mover(e)->vector().x, 3 + 10 * kStep);
    EXPECT_GT(e->transform()->position().x, 1);

    // At full speed to the right with the player straight above it still accelerates:
    // its speed along the new way is 0.
    player->transform()->SetPosition(e->transform()->position() + engine::Vector3{0, 5, 0});
    Mover(e)->SetVector({3, 0});
    Runtime::Get().StepFrames(1, kStep);
    // A cap on the total speed would already be used up by the 3 to the right, and y would stay 0.
    // Here x is kept and y gains a full step.
    EXPECT_NEAR(Mover(e)->vector().x, 3, 1e-4f);
    EXPECT_NEAR(Mover(e)->vector().y, 10 * kStep, 1e-4f);
}

TEST_F(EnemyMovementTest, CrowdingNeighboursPushApartUnlessTheyIgnoreTheFlock) {
    AIComponent* below = Enemy({0, 0});
    AIComponent* above = Enemy({0, 0.2f});
    AIComponent* loner = Enemy({0, -5});  // nobody within reach: chases
    engine::Physics2D::SyncTransforms();  // queries see bodies placed this frame
    Runtime::Get().StepFrames(1, kStep);
    // The player is to the right, so a chase would show in x. A value near 0 means the push
    // replaces the chase instead of being added to it.
    EXPECT_NEAR(Mover(below)->vector().x, 0, 1e-5f);
    EXPECT_LT(Mover(below)->vector().y, 0);
    EXPECT_NEAR(Mover(above)->vector().x, 0, 1e-5f);
    EXPECT_GT(Mover(above)->vector().y, 0);
    EXPECT_GT(Mover(loner)->vector().x, 0);

    // This pair stands far from the first three enemies, so only these two count as each other's
    // neighbours.
    AIComponent* stubborn = Enemy({20, 20});
    AIComponent* crowd = Enemy({20, 20.2f});
    stubborn->ignoreFlock = true;
    engine::Physics2D::SyncTransforms();
    Runtime::Get().StepFrames(1, kStep);
    // Straight at the player (10, 0), not away from the neighbour above it.
    const Vector2 v = Mover(stubborn)->vector();
    EXPECT_LT(v.x, 0);
    EXPECT_LT(v.y, 0);
    // The way from (20, 20) to (10, 0) is (-10, -20), a ratio of 2. After one step from rest the
    // velocity has just that direction.
    EXPECT_NEAR(v.y / v.x, 2, 0.05f);
    // The flag works one way only: the neighbour is still pushed up by the enemy that ignores it.
    EXPECT_GT(Mover(crowd)->vector().y, 0);
}

TEST_F(EnemyMovementTest, TheSpecialIsUsedAtOnceThenEveryCooldownWithoutSteeringBetween) {
    CountingSpecial special;
    AIComponent* e = Enemy({8, 0});
    e->specialSO = &special;
    // Compared with the squared distance: 2 * 2 = 4 is inside 9, which is a range of 3 units.
    e->specialRangeSqr = 9;  // the player is 2 away
    e->specialCooldown = 2;
    Runtime::Get().StepFrames(1, kStep);
    ASSERT_EQ(special.uses.size(), 1u);
    EXPECT_EQ(Mover(e)->vector(), (Vector2{0, 0}));
    // Together with the first frame this makes 99 steps, or 1.98 s, just short of the cooldown.
    Runtime::Get().StepFrames(98, kStep);  // almost 2 s
    EXPECT_EQ(special.uses.size(), 1u);
    EXPECT_EQ(Mover(e)->vector(), (Vector2{0, 0}));
    // Stops at the frame of the second use, so the 99 steps further down are counted from that
    // use.
    for (int i = 0; i < 3 && special.uses.size() < 2; ++i) Runtime::Get().StepFrames(1, kStep);
    ASSERT_EQ(special.uses.size(), 2u);
    // The timer counts down in single-precision steps, so the second use may fall one step late.
    EXPECT_NEAR(special.uses[1] - special.uses[0], 2.0, kStep + 1e-4);

    // Out of range once the timer has run down, it chases again.
    Runtime::Get().StepFrames(99, kStep);
    // Moved with about one step of cooldown left. The enemy at x = 8 is now 32 units away, so when
    // the timer ends it must steer instead of using the special a third time.
    player->transform()->SetPosition(Vector2{40, 0});
    Runtime::Get().StepFrames(2, kStep);
    EXPECT_EQ(special.uses.size(), 2u);
    EXPECT_GT(Mover(e)->vector().x, 0);

    // A disabled special range never triggers, however close the player is.
    CountingSpecial never;
    // specialRangeSqr is left at its default, which is the disabled state, although the player is
    // only half a unit away.
    AIComponent* calm = Enemy({40, 0.5f});
    calm->specialSO = &never;
    calm->specialCooldown = 2;
    Runtime::Get().StepFrames(5, kStep);
    EXPECT_TRUE(never.uses.empty());
}

TEST_F(EnemyMovementTest, AFrozenEnemyStopsDeadEvenWhenPushed) {
    AIComponent* e = Enemy({0, 0});
    // Lets it build up speed first, so the freeze has to stop an enemy that is really moving.
    Runtime::Get().StepFrames(10, kStep);
    e->frozen = true;
    Mover(e)->SetVector({5, 5});  // a knockback lands on it
    // Taken after the push but before any step. If the push of 5 were only cleared after the body
    // had moved, even one step would shift it by 0.1, far beyond the tolerance.
    const engine::Vector3 before = e->transform()->position();
    Runtime::Get().StepFrames(5, kStep);
    EXPECT_EQ(Mover(e)->vector(), (Vector2{0, 0}));
    EXPECT_NEAR(e->transform()->position().x, before.x, 1e-4f);
    EXPECT_NEAR(e->transform()->position().y, before.y, 1e-4f);
}

TEST_F(EnemyMovementTest, AfterThePlayerDiesEnemiesFleeInsteadOfUsingSpecials) {
    CountingSpecial special;
    // One unit from the player, well inside its range of 2, so it would use its special on the
    // first frame if the player did not repel.
    AIComponent* near = Enemy({9, 0});
    near->specialSO = &special;
    near->specialRangeSqr = 4;
    near->specialCooldown = 1;
    AIComponent* far = Enemy({0, 0});
    ai->playerRepel = true;
    Runtime::Get().StepFrames(10, kStep);
    EXPECT_TRUE(special.uses.empty());
    EXPECT_LT(Mover(near)->vector().x, 0);
    EXPECT_LT(Mover(far)->vector().x, 0);
    EXPECT_LT(far->transform()->position().x, 0);
}

TEST_F(EnemyMovementTest, DragDecaysTheSpeedExponentially) {
    struct Case {
        float drag;
        float speedAfterOneSecond;
    };
    // With drag 1 the speed after one second is 4 * e^-1, about 1.47. A plain factor of 1 - 0.02
    // per step would give about 1.457, which the tolerance of 1e-3 rejects.
    for (Case c : {Case{0, 4}, Case{1, 4 * std::exp(-1.0f)}}) {
        GameObject* go = GameObject::Create("Gem");
        go->AddComponent<engine::Rigidbody2D>();
        auto* m = go->AddComponent<MoveComponent2D>();
        m->drag = c.drag;
        m->SetVector({0, 4});
        Runtime::Get().StepFrames(50, kStep);
        EXPECT_NEAR(m->vector().magnitude(), c.speedAfterOneSecond, 1e-3f) << c.drag;
        EXPECT_NEAR(m->vector().x, 0, 1e-6f);
        // The tight case is drag 1, where the way covered is about 4 * (1 - e^-1) = 2.53. Without
        // drag it is 4.
        EXPECT_GT(go->transform()->position().y, 2.5f);
        go->SetActive(false);  // a disabled mover stops dead
        EXPECT_EQ(m->vector(), (Vector2{0, 0}));
        // The mover and the body each hold a velocity, and disabling has to clear both.
        EXPECT_EQ(go->GetComponent<engine::Rigidbody2D>()->velocity(), (Vector2{0, 0}));
    }
}

TEST_F(EnemyMovementTest, MoversTurnToTheirWayAndEnemiesLookAtThePlayer) {
    GameObject* go = GameObject::Create("Bat");
    go->AddComponent<engine::Rigidbody2D>();
    auto* m = go->AddComponent<MoveComponent2D>();
    m->rotateTowardsMove = true;
    m->SetVector({-2, 0});
    Runtime::Get().StepFrames(2, kStep);
    // Left is 180 or -180 degrees, and either is accepted.
    EXPECT_NEAR(std::fabs(go->transform()->rotation()), 180, 1e-3f);
    // Half a turn alone would leave the picture upside down; the flip in y sets it upright again.
    EXPECT_EQ(go->transform()->localScale(), (engine::Vector3{1, -1, 1}));

    AIComponent* e = Enemy({20, 0});
    // Called directly, without stepping a frame, so the given direction alone decides the facing
    // and not the player's position.
    ai->AILookTowards(e, {-1, 0});
    EXPECT_EQ(e->transform()->localScale(), (engine::Vector3{-1, 1, 0}));
    ai->AILookTowards(e, {0, 1});  // straight up: unchanged
    EXPECT_EQ(e->transform()->localScale(), (engine::Vector3{-1, 1, 0}));
    ai->AILookTowards(e, {2, 1});
    EXPECT_EQ(e->transform()->localScale(), (engine::Vector3{1, 1, 0}));
    e->rotateTowardsPlayer = true;
    // With this flag the direction that changed nothing above now turns the enemy: straight up is
    // 90 degrees from the x axis.
    ai->AILookTowards(e, {0, 1});
    EXPECT_NEAR(e->transform()->rotation(), 90, 1e-3f);
}

TEST_F(EnemyMovementTest, TheClosestEnemyForAimingSkipsInactiveAndPassiveOnes) {
    EXPECT_EQ(AIController::GetClosestAIPos({0, 0, 0}), (engine::Vector3{0, 0, 0}));
    // Standing still (no speed), so the distances stay as placed.
    AIComponent* passive = Enemy({1, 0}, 0, 0);
    // At distance 1 it would be the closest, so only its tag can rule it out.
    passive->gameObject()->tag = "EnemyPassive";
    AIComponent* sleeping = Enemy({0, 1}, 0, 0);
    AIComponent* first = Enemy({3, 0}, 0, 0);
    // As far from the origin as the one before it, 3 units; the enemy created first is expected to
    // win.
    AIComponent* tie = Enemy({0, 3}, 0, 0);
    AIComponent* farther = Enemy({5, 5}, 0, 0);
    Runtime::Get().StepFrames(1, kStep);  // all registered now
    sleeping->gameObject()->SetActive(false);
    ASSERT_EQ(AIController::enemies().size(), 5u);  // inactive ones stay registered
    engine::Vector3 got = AIController::GetClosestAIPos({0, 0, 0});
    EXPECT_NEAR(got.x, first->transform()->position().x, 1e-5f);
    EXPECT_NEAR(got.y, first->transform()->position().y, 1e-5f);
    (void)tie;
    // From here the enemy at (5, 5) is about 1.4 away and the others more than 6, so the answer
    // depends on the point asked about.
    got = AIController::GetClosestAIPos({6, 6, 0});
    EXPECT_NEAR(got.x, farther->transform()->position().x, 1e-5f);
    // Unlike deactivating, destroying takes the enemy off the list, and at once, with no frame in
    // between.
    engine::Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(AIController::enemies().size(), 4u);
}

TEST_F(EnemyMovementTest, HomingAndAimingHelpersTurnTowardsThePlayer) {
    GameObject* missile = GameObject::Create("Missile");
    missile->AddComponent<engine::Rigidbody2D>();
    auto* m = missile->AddComponent<MoveComponent2D>();
    auto* home = missile->AddComponent<HomeTowardsPlayer>();
    home->moveComponent = m;
    home->acceleration = 5;
    Runtime::Get().StepFrames(10, kStep);
    // The test never sets a target, so the component has to find the player by itself.
    EXPECT_EQ(home->playerTransform.get(), player->transform());
    EXPECT_NEAR(m->vector().x, 10 * 5 * kStep, 0.01f);  // no cap, no drag
    EXPECT_NEAR(m->vector().y, 0, 1e-4f);

    GameObject* shot = GameObject::Create("Shot");
    shot->transform()->SetPosition(Vector2{10, -4});
    // The turn happens on enabling, so the shot is placed and given its component while inactive,
    // then woken. No frame is needed before the check: the player is straight above, at 90
    // degrees.
    shot->SetActive(false);
    shot->AddComponent<RotatorTowardsPlayerOnEnable>();
    shot->SetActive(true);
    EXPECT_NEAR(shot->transform()->rotation(), 90, 1e-3f);
}

}  // namespace
}  // namespace kelvane
