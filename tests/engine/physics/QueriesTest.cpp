// Overlap and ray queries: shapes, layer masks, buffers.
#include <array>

#include "PhysicsScene.h"
#include "engine/core/Log.h"

namespace engine::testing {
namespace {

// Keeps every shape but one within 2.5 of the origin, so each expected count follows from the
// query's size and mask.
class QueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        // Has to come first: it resets the runtime and loads the table that the NameToLayer calls
        // below look names up in.
        PhysicsTest::SetUp();
        enemy = LayerMask::NameToLayer("Enemy");
        player = LayerMask::NameToLayer("Player");
        // Five enemies in a ring of radius 1 and three players in a ring of radius 2.
        for (int i = 0; i < 5; ++i) {
            // Five steps of 72 degrees make a full turn. Neighbouring centres are about 1.18
            // apart, so circles of radius 0.2 do not touch each other.
            GameObject* g = Make("Enemy" + std::to_string(i), Vector2{1.0f, 0.0f}.Rotated(72.0f * i), enemy);
            AddCircle(g, 0.2f);
        }
        for (int i = 0; i < 3; ++i) {
            GameObject* g = Make("Player" + std::to_string(i), Vector2{2.0f, 0.0f}.Rotated(120.0f * i), player);
            // Only Player0 is a trigger, which is why turning trigger queries off changes the
            // player count from 3 to 2.
            AddBox(g, {0.4f, 0.4f}, /*trigger=*/i == 0);
        }
        // Shares the enemy layer, so a mask lets it through, but at x = 50 it is beyond the reach
        // of the queries here. That makes its collider usable as a sentinel value.
        far = Make("Far", {50.0f, 0.0f}, enemy);
        AddCircle(far, 0.2f);
        Physics2D::SyncTransforms();  // the sizes set after AddComponent
    }
    int enemy = 0, player = 0;
    GameObject* far = nullptr;
};

struct MaskCase {
    const char* name;
    std::vector<std::string> layers;
    float radius;
    int expected;
};

// QueryTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface instead of TestWithParam, which would bring in a second Test base.
class OverlapMaskTest : public QueryTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(OverlapMaskTest, CircleQueriesFindOnlyTheMaskedLayers) {
    const MaskCase& tc = GetParam();
    int mask = tc.layers.empty() ? Physics2D::AllLayers : static_cast<int>(LayerMask::GetMask(tc.layers));
    std::vector<Collider2D*> all = Physics2D::OverlapCircleAll({0.0f, 0.0f}, tc.radius, mask);
    EXPECT_EQ(static_cast<int>(all.size()), tc.expected);
    for (Collider2D* c : all) EXPECT_TRUE(mask & (1 << c->gameObject()->layer)) << c->gameObject()->name;
    // Sixteen slots exceed the eight shapes near the origin, so the buffer never cuts the count
    // short and it has to equal the list version's.
    std::array<Collider2D*, 16> buffer{};
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0.0f, 0.0f}, tc.radius, buffer, mask), tc.expected);
    // Only hit or no hit is compared, since nothing here fixes which of several overlapping
    // colliders is returned.
    EXPECT_EQ(Physics2D::OverlapCircle({0.0f, 0.0f}, tc.radius, mask) != nullptr, tc.expected > 0);
}

// An enemy's nearest edge is 1 - 0.2 = 0.8 from the origin, so radius 0.7 finds none and 1.5 finds
// all five. Radius 2.5 also takes in the three players, which gives 5 + 3 = 8; the far enemy is
// not counted.
INSTANTIATE_TEST_SUITE_P(Masks, OverlapMaskTest,
                         ::testing::Values(MaskCase{"Enemies", {"Enemy"}, 1.5f, 5},
                                           MaskCase{"EnemiesOutOfReach", {"Enemy"}, 0.7f, 0},
                                           MaskCase{"Players", {"Player"}, 2.5f, 3},
                                           MaskCase{"Both", {"Enemy", "Player"}, 2.5f, 8},
                                           MaskCase{"Everything", {}, 2.5f, 8},
                                           MaskCase{"UnusedLayer", {"Ghost"}, 2.5f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, NonAllocFillsAtMostTheBufferAndLeavesTheRestAlone) {
    int mask = 1 << enemy;
    // A real collider that the query cannot return, so any slot still holding it was not written.
    Collider2D* sentinel = far->GetComponent<Collider2D>();
    for (int size : {0, 1, 2, 4, 5, 8}) {
        // One slot more than the span covers, so a write past the end would show. For size 2,
        // slots 0 and 1 are filled and slot 2 keeps the sentinel; for size 8, five are filled and
        // slots 5 to 8 keep it.
        std::vector<Collider2D*> buffer(static_cast<size_t>(size) + 1, sentinel);
        std::span<Collider2D*> slots(buffer.data(), static_cast<size_t>(size));
        int n = Physics2D::OverlapCircleNonAlloc({0.0f, 0.0f}, 1.5f, slots, mask);
        EXPECT_EQ(n, std::min(size, 5)) << "buffer of " << size;
        for (int i = 0; i < n; ++i) EXPECT_NE(buffer[static_cast<size_t>(i)], sentinel);
        for (size_t i = static_cast<size_t>(n); i < buffer.size(); ++i) EXPECT_EQ(buffer[i], sentinel);
        // No collider twice.
        std::vector<Collider2D*> seen(buffer.begin(), buffer.begin() + n);
        // Sorting puts equal pointers side by side, which adjacent_find needs to spot a duplicate.
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
    }
}

TEST_F(QueryTest, TriggersCountUnlessQueriesSkipThem) {
    int mask = 1 << player;
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 2.5f, mask).size(), 3u);
    // Left switched off on purpose at the end of the test; PhysicsTest::TearDown turns it back on.
    Physics2D::queriesHitTriggers = false;
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 2.5f, mask).size(), 2u);
}

TEST_F(QueryTest, BoxAndPointQueriesUseTheRealShapes) {
    // A thin box along x reaches the enemy at (1, 0) but not the ones off the axis.
    auto hits = Physics2D::OverlapBoxAll({0.0f, 0.0f}, {2.4f, 0.1f}, 0.0f);
    // The box reaches 1.2 along x and 0.05 to each side. Enemy0 spans 0.8 to 1.2 and is met, while
    // Player0 starts at 1.8 and is not.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->gameObject()->name, "Enemy0");
    // Turned by 72 degrees it meets the next one instead.
    hits = Physics2D::OverlapBoxAll({0.0f, 0.0f}, {2.4f, 0.1f}, 72.0f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->gameObject()->name, "Enemy1");
    std::array<Collider2D*, 1> one{};
    // This box covers all eight shapes near the origin, yet the count stops at the one slot on
    // offer.
    EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({0.0f, 0.0f}, {10.0f, 10.0f}, 0.0f, one), 1);
    // Its corners are about 0.35 from the origin, well short of the nearest enemy edge at 0.8.
    EXPECT_EQ(Physics2D::OverlapBox({0.0f, 0.0f}, {0.5f, 0.5f}, 0.0f), nullptr);
    // Inside the circle's box corner but outside the circle itself: no hit.
    EXPECT_EQ(Physics2D::OverlapPoint({1.18f, 0.18f}), nullptr);
    // Here the offset from the centre is (0.1, 0.1), a distance of about 0.14 and inside the
    // radius of 0.2. The point before is off by (0.18, 0.18), about 0.25, and so outside it.
    EXPECT_NE(Physics2D::OverlapPoint({1.1f, 0.1f}), nullptr);
    // The point is Enemy0's exact centre, so only the mask can turn the hit away.
    EXPECT_EQ(Physics2D::OverlapPoint({1.0f, 0.0f}, 1 << player), nullptr);
}

TEST_F(PhysicsTest, PolygonShapesAreReportedOnceAndHonourConcaveCorners) {
    GameObject* go = Make("L", {0.0f, 0.0f});
    auto* poly = go->AddComponent<PolygonCollider2D>();
    poly->SetPath(0, {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
    poly->SetPath(1, {{10, 0}, {11, 0}, {11, 1}, {10, 1}});
    Physics2D::SyncTransforms();
    // The circle is large enough to touch both paths, so a query that answered per piece would
    // return the same collider several times.
    auto hits = Physics2D::OverlapCircleAll({0.5f, 0.5f}, 20.0f);
    EXPECT_EQ(hits.size(), 1u) << "one collider however many pieces";
    EXPECT_EQ(Physics2D::OverlapPoint({2.0f, 2.0f}), nullptr) << "the notch of the L is empty";
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 2.5f}), poly);
    EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 0.5f}), poly);
    EXPECT_EQ(Physics2D::OverlapPoint({10.5f, 0.5f}), poly);
    EXPECT_EQ(poly->GetPath(1).size(), 4u);
    // Asking for a path index that was never set yields an empty path, not an error.
    EXPECT_TRUE(poly->GetPath(5).empty());
    // Replacing a path reshapes the collider at the next sync.
    poly->SetPath(1, {{20, 0}, {21, 0}, {21, 1}});
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapPoint({10.5f, 0.5f}), nullptr);
    // The triangle holds points whose y is at most x - 20; here 0.2 is below 0.7.
    EXPECT_EQ(Physics2D::OverlapPoint({20.7f, 0.2f}), poly);
    // A path that crosses itself is reported and left out; the others stay.
    LogCapture capture;
    // The first edge, (20, 0) to (22, 2), and the third, (22, 0) to (20, 2), cross at (21, 1).
    poly->SetPath(1, {{20, 0}, {22, 2}, {22, 0}, {20, 2}});
    Physics2D::SyncTransforms();
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "path 1"));
    // This point was inside the previous triangle, so a null result shows that the old shape is
    // not kept when its replacement is rejected.
    EXPECT_EQ(Physics2D::OverlapPoint({20.7f, 0.2f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 2.5f}), poly);
}

// One ray and what it should find. The direction need not have unit length, and the distances are
// in world units whatever its length.
struct RayCase {
    const char* name;
    Vector2 origin, direction;
    float distance;
    int mask;  // 0: default layers
    const char* hit;  // nullptr: nothing
    float hitDistance;
    Vector2 normal;
};

class RaycastTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, ReportsTheClosestShapeAlongTheRay) {
    const RayCase& tc = GetParam();
    // The boxes span x from 2.5 to 3.5 and from 5.5 to 6.5, so the distances in the cases are
    // measured to those faces.
    AddBox(Make("Near", {3.0f, 0.0f}, LayerMask::NameToLayer("Enemy")), {1.0f, 1.0f});
    AddBox(Make("Farther", {6.0f, 0.0f}, LayerMask::NameToLayer("Player")), {1.0f, 1.0f});
    AddCircle(Make("Hidden", {0.0f, 4.0f}, 2), 0.5f);  // "Ignore Raycast"
    Physics2D::SyncTransforms();
    // A mask of 0 selects the overload without a mask argument, which puts the default layer set
    // under test; the cases show that it leaves out layer 2.
    RaycastHit2D hit = tc.mask ? Physics2D::Raycast(tc.origin, tc.direction, tc.distance, tc.mask)
                               : Physics2D::Raycast(tc.origin, tc.direction, tc.distance);
    if (!tc.hit) {
        EXPECT_FALSE(hit);
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name, tc.hit);
    EXPECT_EQ(hit.transform, hit.collider->transform());
    EXPECT_NEAR(hit.distance, tc.hitDistance, 1e-3f);
    // The expected point is the origin plus the unit direction times the distance. For direction
    // (2, 0) that is 0 + 1 * 5.5 = 5.5, not 11.
    EXPECT_NEAR(hit.point.x, tc.origin.x + tc.direction.normalized().x * tc.hitDistance, 1e-3f);
    EXPECT_NEAR(hit.normal.x, tc.normal.x, 1e-3f);
    EXPECT_NEAR(hit.normal.y, tc.normal.y, 1e-3f);
}

// From the origin the near face is 3 - 0.5 = 2.5 away, so a ray of length 2 misses it. From x = 10
// going left, the face at 6.5 is 3.5 away. Bit 8 is the Player layer of the test table. A ray that
// starts inside a box reports distance 0 and a normal pointing against the ray.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastTest,
    ::testing::Values(RayCase{"Closest", {0, 0}, {1, 0}, 100.0f, 0, "Near", 2.5f, {-1, 0}},
                      RayCase{"MaskSkipsTheNearOne", {0, 0}, {2, 0}, 100.0f, 1 << 8, "Farther", 5.5f, {-1, 0}},
                      RayCase{"TooShort", {0, 0}, {1, 0}, 2.0f, 0, nullptr, 0, {}},
                      RayCase{"FromBehind", {10, 0}, {-1, 0}, 100.0f, 0, "Farther", 3.5f, {1, 0}},
                      RayCase{"StartsInside", {3, 0}, {1, 0}, 100.0f, 0, "Near", 0.0f, {-1, 0}},
                      RayCase{"IgnoreRaycastLayer", {0, 0}, {0, 1}, 100.0f, 0, nullptr, 0, {}},
                      RayCase{"IgnoreRaycastAskedFor", {0, 0}, {0, 1}, 100.0f, 1 << 2, "Hidden", 3.5f, {0, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing
