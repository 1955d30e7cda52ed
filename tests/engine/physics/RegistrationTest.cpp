// The physics components' authored fields go through the type registry, so clones of
// templates (pooled bullets, enemies) come out with the same bodies and shapes.
#include "PhysicsScene.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Reflect.h"

namespace engine::testing {
namespace {

TEST_F(PhysicsTest, ClonedObjectsKeepTheirBodyAndShapeSettings) {
    GameObject* original = Make("Template", {0.0f, 0.0f}, LayerMask::NameToLayer("Enemy"));
    // Switched off before the components are added, so the template's own shapes stay out of the
    // world and cannot answer the point queries below.
    original->SetActive(false);
    auto* rb = AddBody(original, RigidbodyType2D::Kinematic);
    rb->mass = 3.0f;
    rb->linearDrag = 2.0f;
    rb->constraints = RigidbodyConstraints2D::FreezeRotation;
    rb->collisionDetectionMode = CollisionDetectionMode2D::Continuous;
    auto* circle = AddCircle(original, 0.75f, /*trigger=*/true);
    circle->offset = {0.5f, 0.0f};
    auto* poly = original->AddComponent<PolygonCollider2D>();
    poly->SetPath(0, {{3, 0}, {4, 0}, {4, 1}});
    poly->SetPath(1, {{-4, 0}, {-3, 0}, {-3, 1}, {-4, 1}});
    auto* box = AddBox(original, {2.0f, 0.5f});
    box->friction = 0.1f;
    box->bounciness = 0.5f;

    // Moving the copy to x = 10 keeps its shapes clear of where the template's would be, so a hit
    // tells which of the two it came from.
    GameObject* copy = Instantiate(original, Vector3{10.0f, 0.0f, 0.0f}, 0.0f);
    // The template is inactive, so the copy is activated explicitly before its shapes are queried.
    copy->SetActive(true);
    auto* rb2 = copy->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb2, nullptr);
    EXPECT_EQ(rb2->bodyType, RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(rb2->mass, 3.0f);
    EXPECT_FLOAT_EQ(rb2->linearDrag, 2.0f);
    // Set through the constraints field on the template and read here through the accessor, so the
    // two must agree on the copy.
    EXPECT_TRUE(rb2->freezeRotation());
    EXPECT_EQ(rb2->collisionDetectionMode, CollisionDetectionMode2D::Continuous);
    auto* circle2 = copy->GetComponent<CircleCollider2D>();
    EXPECT_TRUE(circle2->isTrigger);
    // The offset puts the circle's centre at x = 10.5 in the world. The probe at 11.2 is 0.7 away,
    // inside the radius of 0.75, while the box ends at 11, so only the circle can answer.
    EXPECT_EQ(circle2->offset, (Vector2{0.5f, 0.0f}));
    EXPECT_EQ(copy->GetComponent<PolygonCollider2D>()->pathCount(), 2);
    EXPECT_FLOAT_EQ(copy->GetComponent<BoxCollider2D>()->bounciness, 0.5f);
    // And the copy's shapes are in the world where the copy is.
    EXPECT_EQ(Physics2D::OverlapPoint({11.2f, 0.0f}, 1 << LayerMask::NameToLayer("Enemy")), circle2);
    // In the copy's own coordinates this is (3.8, 0.2), inside the first path, and the next probe
    // is (-3.5, 0.5), inside the second. Both paths must therefore have been cloned with their
    // points.
    EXPECT_EQ(Physics2D::OverlapPoint({13.8f, 0.2f}), copy->GetComponent<PolygonCollider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({6.5f, 0.5f}), copy->GetComponent<PolygonCollider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr) << "the inactive template is not in the world";
    // The shape has to be tied to the copy's body; a pointer carried over from the template would
    // fail here.
    EXPECT_EQ(circle2->attachedRigidbody(), rb2);
}

// Needs no scene or fixture, only the registered types. The pairs cover Collider2D as a base as
// well as the more general Behaviour and Component.
TEST(PhysicsRegistry, TypesKnowTheirBases) {
    const TypeInfo* circle = TypeRegistry::Find("CircleCollider2D");
    const TypeInfo* collider = TypeRegistry::Find("Collider2D");
    ASSERT_NE(circle, nullptr);
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(circle->IsA(collider));
    EXPECT_TRUE(TypeRegistry::Find("PolygonCollider2D")->IsA(collider));
    EXPECT_TRUE(TypeRegistry::Find("BoxCollider2D")->IsA(TypeRegistry::Find("Behaviour")));
    EXPECT_TRUE(TypeRegistry::Find("Rigidbody2D")->IsA(TypeRegistry::Find("Component")));
}

}  // namespace
}  // namespace engine::testing
