// Transforms, events, handles and random numbers.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
// Checks the engine's basic parts through their public calls: transform parenting, event delivery
// while the listener list changes, references to deleted objects, random ranges and project
// settings. Tests that create game objects use this fixture, which resets Runtime on both sides so
// each starts with an empty scene; TransformTest is an alias that gives those tests their own
// suite name. Project settings are static and outlive a test, so each test that loads some ends by
// restoring the defaults.
class Fixture : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Get().Reset(); }
    void TearDown() override { Runtime::Get().Reset(); }
};
using TransformTest = Fixture;

// Compares within 1e-4, since rotated positions pass through float sines and cosines and are
// rarely exact.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST_F(TransformTest, ChildPoseComposesWithParentRotationAndScale) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c");
    p->transform()->SetPosition({10, 0, 0});
    p->transform()->SetRotation(90);
    p->transform()->SetLocalScale({2, 2, 1});
    // With false the child keeps its local values instead of its world pose.
    c->transform()->SetParent(p->transform(), false);
    c->transform()->SetLocalPosition({1, 0, 0.5f});
    // Scale, then rotate, then move: (1, 0) doubles to (2, 0), turns 90 degrees to (0, 2), and the
    // parent's (10, 0) makes it (10, 2). The z scale is 1, so 0.5 stays.
    ExpectNear(c->transform()->position(), {10, 2, 0.5f});
    EXPECT_NEAR(c->transform()->rotation(), 90, 1e-4f);
    EXPECT_NEAR(c->transform()->right().y, 1, 1e-5f);
    c->transform()->SetPosition({10, 4, 0});
    // The same steps backwards: (10, 4) less (10, 0) is (0, 4), turned back it is (4, 0), and
    // halved it is (2, 0).
    ExpectNear(c->transform()->localPosition(), {2, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseByDefault) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c");
    p->transform()->SetPosition({3, 4, 0});
    p->transform()->SetRotation(30);
    c->transform()->SetPosition({1, 1, 0});
    c->transform()->SetParent(p->transform());
    ExpectNear(c->transform()->position(), {1, 1, 0});
    // Still 0 in the world under a parent turned by 30, so the local rotation has to make up for
    // it.
    EXPECT_NEAR(c->transform()->rotation(), 0, 1e-4f);
    c->transform()->SetParent(nullptr);
    ExpectNear(c->transform()->position(), {1, 1, 0});
    // Once detached, the child counts as a root again, next to p.
    EXPECT_EQ(SceneManager::GetActiveScene()->rootObjects().size(), 2u);
}

TEST_F(TransformTest, SiblingOrderAndFindByPath) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* deep = GameObject::Create("deep");
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(root->transform());
    deep->transform()->SetParent(b->transform());
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0), b->transform());
    // Paths start at the children of the transform searched, so "root" is not part of them.
    EXPECT_EQ(root->transform()->Find("b/deep"), deep->transform());
    EXPECT_EQ(root->transform()->Find("a/deep"), nullptr);
    // A parent cannot become the child of its own descendant.
    root->transform()->SetParent(deep->transform());
    // The request is refused and root stays where it was; accepting it would close a loop in the
    // hierarchy.
    EXPECT_EQ(root->transform()->parent(), nullptr);
}

namespace {
// Both methods have the same signature but move hits in opposite directions, so calling the wrong
// one shows in the total.
struct Listener {
    int hits = 0;
    void OnHit(int n) { hits += n; }
    void Other(int n) { hits -= n; }
};
}  // namespace

TEST(EventTest, HandlersBuiltAfreshRemoveTheEarlierRegistration) {
    Event<int> e;
    Listener a, b;
    e.AddListener(&a, &Listener::OnHit);
    e.AddListener(&b, &Listener::OnHit);
    // A second registration of the same handler is kept, so Invoke(2) reaches a twice and gives 4.
    e.AddListener(&a, &Listener::OnHit);
    e.Invoke(2);
    EXPECT_EQ(a.hits, 4);
    EXPECT_EQ(b.hits, 2);
    e.RemoveListener(Delegate<int>(&a, &Listener::OnHit));  // a fresh value, same receiver + method
    e.RemoveListener(&a, &Listener::Other);                  // not registered: nothing happens
    e.Invoke(1);
    EXPECT_EQ(a.hits, 5);
    // One of a's two entries was removed, which leaves one for a and one for b.
    EXPECT_EQ(e.GetListenerCount(), 2);
    EXPECT_FALSE(Delegate<int>(&a, &Listener::OnHit) == Delegate<int>(&b, &Listener::OnHit));
    EXPECT_FALSE(Delegate<int>(&a, &Listener::OnHit) == Delegate<int>(&a, &Listener::Other));
}

TEST(EventTest, ListenersChangedDuringInvokeTakeEffectNextTime) {
    Event<> e;
    int late = 0;
    int key = 0;
    // A lambda cannot be compared, so the address passed with it serves as the delegate's
    // identity; the value of key is not used.
    e.AddListener(Delegate<>(&key, [&] { e.AddListener(Delegate<>(&late, [&] { ++late; })); }));
    e.Invoke();
    EXPECT_EQ(late, 0);
    e.Invoke();
    // The second call runs the listener added by the first and adds another, which would wait for
    // a third call.
    EXPECT_EQ(late, 1);
}

TEST(EventTest, RemovalsDuringInvokeReachTheCallAlreadyRunningButNoLaterOne) {
    Event<> e;
    std::string order;
    int ka = 0, kb = 0, kc = 0;
    bool nested = false;
    e.AddListener(Delegate<>(&ka, [&] {
        order += 'a';
        // The empty lambda is enough for a match, since the key &kb identifies the entry.
        e.RemoveListener(Delegate<>(&kb, [] {}));
        // Without this flag the nested call would invoke the event again without end.
        if (!nested) {
            nested = true;
            e.Invoke();  // begins after the removal: b is gone for it
        }
        // Many adds move the list while this listener is still running.
        for (int i = 0; i < 64; ++i) e.AddListener(Delegate<>(&kc, [] {}));
        order += '.';
    }));
    e.AddListener(Delegate<>(&kb, [&] { order += 'b'; }));
    e.Invoke();
    EXPECT_EQ(order, "aa..b");  // a, nested a (no b), then the outer call still reaches b
    // The first listener ran twice, outer and nested, and added 64 entries each time; with its own
    // entry that makes 129, and b's is gone.
    EXPECT_EQ(e.GetListenerCount(), 1 + 128);
    order.clear();
    e.RemoveAllListeners();
    e.Invoke();
    EXPECT_EQ(order, "");
}

TEST(EventTest, AListenerMayDestroyTheEventItIsCalledFrom) {
    auto e = std::make_unique<Event<int>>();
    int calls = 0;
    int ka = 0, kb = 0;
    e->AddListener(Delegate<int>(&ka, [&](int) {
        ++calls;
        // Destroys the event while its own Invoke is still on the stack. Invoke must then stop
        // without touching the event, so the second listener is not called and calls stays at 1.
        e.reset();
    }));
    e->AddListener(Delegate<int>(&kb, [&](int) { ++calls; }));
    e->Invoke(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(Fixture, RefsReadEmptyAfterDeletionEvenWhenTheSlotIsReused) {
    GameObject* a = GameObject::Create("a");
    Ref<GameObject> ra(a);
    Object::DestroyImmediate(a);
    // If b takes over a's slot, a reference that compared the address alone would seem valid again
    // and point at b.
    GameObject* b = GameObject::Create("b");  // likely reuses a's slot
    EXPECT_FALSE(ra);
    EXPECT_EQ(ra.get(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(b));
}

TEST(RandomTest, RangesFollowTheGameRules) {
    // A fixed seed repeats the same draws on each run, so the statistical limits below cannot fail
    // now and then.
    Rng rng(42);
    std::map<int, int> seen;
    // Start the wrong way round so that the first draw sets both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        int v = rng.Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);  // upper bound excluded
        ++seen[v];
        float f = rng.Range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_EQ(seen.size(), 3u);
    // About 6667 draws are expected for each value with a standard deviation near 67, so 400 is a
    // wide margin that still catches a skewed range.
    for (auto& [v, n] : seen) EXPECT_NEAR(n, 20000 / 3, 400) << v;
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    // An empty range gives back its lower bound.
    EXPECT_EQ(rng.Range(5, 5), 5);
    EXPECT_FALSE(rng.Chance(0.0f));  // strictly below: a chance of 0 never fires
    int fired = 0;
    for (int i = 0; i < 1000; ++i) fired += rng.Chance(1.0f) ? 1 : 0;
    EXPECT_GE(fired, 999);  // only an exact 1.0 draw misses
}

TEST(RandomTest, SameSeedSameSequence) {
    Rng a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t x = a.NextU32();
        EXPECT_EQ(x, b.NextU32());
        // Stops drawing from c once a difference is found; one is enough, while a and b must agree
        // on all 100 draws.
        differs = differs || x != c.NextU32();
    }
    EXPECT_TRUE(differs);
}

TEST(ProjectSettingsTest, LayersTagsAndIgnoredPairsLoadFromText) {
    const char* text = R"({"tags": ["Enemy"], "layers": {"8": "Player", "9": "Enemy"},
                          "ignoreCollisions": {"Player": ["Player"]}, "sortingLayers": ["Ground", "Default", "Top"]})";
    ASSERT_TRUE(ProjectSettings::LoadFromText(text, "test.json"));
    EXPECT_TRUE(ProjectSettings::IsTag("Enemy"));
    // Accepted although the text does not list it.
    EXPECT_TRUE(ProjectSettings::IsTag("Untagged"));
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 9);
    // The unknown name adds no bit; the other two give 256 + 512 = 768.
    EXPECT_EQ(LayerMask::GetMask({"Player", "Enemy", "Nope"}), (1u << 8) | (1u << 9));
    EXPECT_FALSE(ProjectSettings::LayersCollide(8, 8));
    EXPECT_TRUE(ProjectSettings::LayersCollide(8, 9));
    // The index is the place in the list: Ground 0, Default 1, Top 2.
    EXPECT_EQ(ProjectSettings::SortingLayerIndex("Top"), 2);
    EXPECT_EQ(ProjectSettings::velocityIterations(), 8) << "left out: the default";
    ASSERT_TRUE(ProjectSettings::LoadFromText(R"({"physics2D": {"velocityIterations": 4, "positionIterations": 2}})", "t.json"));
    EXPECT_EQ(ProjectSettings::velocityIterations(), 4);
    EXPECT_EQ(ProjectSettings::positionIterations(), 2);
    ProjectSettings::ResetToDefaults();
    // Back from the loaded 2 to the default 3.
    EXPECT_EQ(ProjectSettings::positionIterations(), 3);
}

TEST(ProjectSettingsTest, ProjectNamesMustMakeAFolderAndVariableNames) {
    ASSERT_TRUE(ProjectSettings::LoadFromText(
        R"({"project": {"organisation": "Studio", "product": "Other Game", "environmentPrefix": "OTHER_1"}})", "p.json"));
    EXPECT_EQ(ProjectSettings::organisation(), "Studio");
    EXPECT_EQ(ProjectSettings::productName(), "Other Game");
    EXPECT_EQ(ProjectSettings::EnvironmentVariable("DATA_DIR"), "OTHER_1_DATA_DIR");

    // Each row holds the JSON value for "project" and the path that the error must name.
    struct Bad {
        const char* project;
        const char* path;
    };
    const Bad bad[] = {
        {R"({"product": "Other/Game"})", "$.project.product"},
        {R"({"organisation": ".."})", "$.project.organisation"},
        {R"({"product": ""})", "$.project.product"},
        {R"({"product": 3})", "$.project.product"},
        {R"({"environmentPrefix": "other"})", "$.project.environmentPrefix"},
        {R"({"environmentPrefix": "OTHER-GAME"})", "$.project.environmentPrefix"},
        {R"({"name": "Other"})", "$.project.name"},
        {R"(["Other"])", "$.project"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.project);
        // A new capture for each row, so an error from an earlier row cannot satisfy the check.
        LogCapture log;
        EXPECT_FALSE(ProjectSettings::LoadFromText(std::string(R"({"project": )") + b.project + "}", "b.json"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("b.json: ") + b.path + ":"));
        // Empty, not "Other Game": a failed load does not leave the names of the earlier good one
        // in place.
        EXPECT_EQ(ProjectSettings::productName(), "");
        EXPECT_EQ(ProjectSettings::EnvironmentVariable("DATA_DIR"), "") << "no prefix, no variable";
    }
    ProjectSettings::ResetToDefaults();
}

TEST(ProjectSettingsTest, BadSettingsAreReportedWithTheirPath) {
    // One capture serves the whole test; each text is loaded under its own file name, which keeps
    // the messages apart.
    LogCapture log;
    // Both mistakes must be reported by this one load, so reading goes on after the first.
    EXPECT_FALSE(ProjectSettings::LoadFromText(R"({"layers": {"40": "X"}, "bogus": 1})", "p.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "p.json: $.layers.40"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "p.json: $.bogus"));
    EXPECT_FALSE(ProjectSettings::LoadFromText(
        R"({"physics2D": {"velocityIterations": 0, "positionIterations": 2.5, "steps": 1}})", "s.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "s.json: $.physics2D.velocityIterations"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "s.json: $.physics2D.positionIterations"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "s.json: $.physics2D.steps"));
    EXPECT_EQ(ProjectSettings::velocityIterations(), 8) << "a bad value leaves the default";
    // Cut off inside the array, so no value can be blamed and the message gives the file without a
    // path.
    EXPECT_FALSE(ProjectSettings::LoadFromText("{\"tags\": [", "q.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "q.json: malformed JSON"));
    ProjectSettings::ResetToDefaults();
}
