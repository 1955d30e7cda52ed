// The edges of the field: enemies left behind go back to their pool, and wrapping
// objects re-enter the view from the opposite edge a limited number of times.
#include <gtest/gtest.h>

#include "combat/pools/ObjectPooler.h"
#include "enemies/DespawnRange.h"
#include "enemies/WrapAroundScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

namespace kelvane {
namespace {

using engine::GameObject;
using engine::Vector3;

// Checks what happens to objects that leave the field. The despawn fixture builds a trigger area
// of 20 by 20 units, and an enemy with a matching tag is deactivated when it exits that area. The
// wrap fixture builds an orthographic camera and one object, which is placed and read back in
// fractions of the screen. Both fixtures reset the runtime before and after a test, and game time
// advances through Step in frames of 0.02 s.
class DespawnRangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Get().Reset();
        area = GameObject::Create("despawn area");
        area->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        auto* box = area->AddComponent<engine::BoxCollider2D>();
        box->size = {20, 20};
        box->isTrigger = true;
        range = area->AddComponent<DespawnRange>();
    }
    void TearDown() override { engine::Runtime::Get().Reset(); }
    static void Step(int frames = 1) { engine::Runtime::Get().StepFrames(frames, 0.02f); }
    static GameObject* Enemy(const std::string& tag, Vector3 at) {
        GameObject* e = GameObject::Create("enemy");
        e->tag = tag;
        e->transform()->SetPosition(at);
        // Without this the body would fall out of the area by itself, and an exit would no longer
        // show that the area had moved away.
        e->AddComponent<engine::Rigidbody2D>()->gravityScale = 0;
        e->AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
        return e;
    }
    GameObject* area = nullptr;
    DespawnRange* range = nullptr;
};

TEST_F(DespawnRangeTest, OnlyOrdinaryEnemiesAreRecycled) {
    struct Case {
        const char* tag;
        bool despawned;
    };
    // Several rejected tags contain the word Enemy, such as EnemyChampion and PassiveEnemy, so
    // finding that word in a tag is not enough to recycle its object.
    const Case cases[] = {{"Enemy", true},         {"EnemyFast", true},     {"EnemyChampion", false},
                          {"Champion", false},     {"PassiveEnemy", false}, {"Player", false},
                          {"Pickup", false},       {"HarmfulToPlayer", false}};
    for (const Case& c : cases) {
        GameObject* e = Enemy(c.tag, {0, 0, 0});
        // Calls the handler directly, so the tag alone decides the result and no physics step is
        // involved.
        range->OnTriggerExit2D(e->GetComponent<engine::Collider2D>());
        EXPECT_EQ(!e->activeSelf(), c.despawned) << c.tag;
    }
}

TEST_F(DespawnRangeTest, AnEnemyLeftBehindGoesBackToItsPool) {
    auto* pool = GameObject::Create("pool")->AddComponent<ObjectPooler>();
    GameObject* tpl = GameObject::Create("bat", engine::Runtime::Get().templateScene());
    tpl->tag = "Enemy";
    tpl->AddComponent<engine::Rigidbody2D>()->gravityScale = 0;
    tpl->AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
    pool->AddObject("Bat", tpl, 2, false);
    GameObject* bat = pool->GetPooledObject("Bat");
    bat->transform()->SetPosition({2, 0, 0});
    bat->SetActive(true);
    GameObject* champion = Enemy("EnemyChampion", {-2, 0, 0});
    // The bat and the champion have to be inside the area before they can exit it, so physics gets
    // two frames to register them.
    Step(2);
    ASSERT_TRUE(bat->activeSelf());
    // The player (and the area with them) walks away.
    area->transform()->SetPosition({40, 0, 0});
    // The area now spans x 30 to 50, which leaves both the bat at 2 and the champion at -2
    // outside.
    Step(3);
    EXPECT_FALSE(bat->activeSelf());
    EXPECT_TRUE(champion->activeSelf());
    // It is free again for the next spawn.
    GameObject* again = pool->GetPooledObject("Bat");
    // The bat may come from either request, so the check does not depend on where the pool begins
    // its search.
    GameObject* third = pool->GetPooledObject("Bat");
    EXPECT_TRUE(again == bat || third == bat);
}

// Fixture for one wrapping object in front of a camera. The frame run at the end of SetUp starts
// the component while the object is still in the middle of the view, so no wrap is counted before
// a test places it.
class WrapTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Get().Reset();
        GameObject* cam = GameObject::Create("camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
        cam->transform()->SetPosition({0, 0, -10});
        thing = GameObject::Create("ghost");
        wrap = thing->AddComponent<WrapAroundScreen>();
        Step();
    }
    void TearDown() override { engine::Runtime::Get().Reset(); }
    static void Step(int frames = 1) { engine::Runtime::Get().StepFrames(frames, 0.02f); }
    // Viewport position of the object.
    engine::Vector2 View() const {
        Vector3 s = camera->WorldToScreenPoint(thing->transform()->position());
        return {s.x / 1280.0f, s.y / 720.0f};
    }
    void PlaceAtView(float x, float y) {
        Vector3 w = camera->ScreenToWorldPoint({x * 1280.0f, y * 720.0f, 0});
        thing->transform()->SetPosition({w.x, w.y, 0});
    }
    engine::Camera* camera = nullptr;
    GameObject* thing = nullptr;
    WrapAroundScreen* wrap = nullptr;
};

TEST_F(WrapTest, LeavingTheViewReentersFromTheOppositeEdge) {
    struct Case {
        float x, y, wantX, wantY;
        bool wraps;
    };
    // Being 0.15 outside the view wraps and being 0.05 outside does not. The object lands on the
    // edge itself, 0 or 1, and a coordinate that is still in view keeps its value. A corner exit
    // moves both coordinates but counts as one wrap.
    const Case cases[] = {
        {-0.15f, -0.15f, 1, 1, true},  // bottom-left corner to top-right corner
        {1.2f, 0.5f, 0, 0.5f, true},   {0.3f, 1.15f, 0.3f, 0, true}, {0.4f, -0.2f, 0.4f, 1, true},
        {-0.05f, 1.05f, -0.05f, 1.05f, false},  // inside the band: stays
    };
    wrap->numWraps = 100;
    for (const Case& c : cases) {
        PlaceAtView(c.x, c.y);
        const float z = thing->transform()->position().z;
        // The counter runs on from case to case, so the check uses the difference.
        const int before = wrap->_ctr;
        Step();
        EXPECT_NEAR(View().x, c.wantX, 1e-4f) << c.x << ", " << c.y;
        EXPECT_NEAR(View().y, c.wantY, 1e-4f) << c.x << ", " << c.y;
        EXPECT_EQ(thing->transform()->position().z, z);
        EXPECT_EQ(wrap->_ctr - before, c.wraps ? 1 : 0);
    }
}

TEST_F(WrapTest, WrapsAreLimitedPerActivation) {
    wrap->numWraps = 1;
    PlaceAtView(1.3f, 0.5f);
    Step();
    EXPECT_NEAR(View().x, 0, 1e-4f);
    PlaceAtView(-0.3f, 0.5f);
    Step(3);
    EXPECT_NEAR(View().x, -0.3f, 1e-4f) << "leaves for good";
    // Deactivation clears the counter while the object stays at -0.3. After reactivation it
    // therefore has one wrap to spend again and comes back in at the right edge.
    thing->SetActive(false);
    EXPECT_EQ(wrap->_ctr, 0);
    thing->SetActive(true);
    Step();
    EXPECT_NEAR(View().x, 1, 1e-4f) << "a reused object wraps again";
}

}  // namespace
}  // namespace kelvane
