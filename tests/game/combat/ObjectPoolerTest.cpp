// The shared pool: building copies, the hand-out rotation, growth and registration.
#include "combat/pools/ObjectPooler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {
namespace pool_test {

// Records the lifecycle each copy goes through (not serialized, so every clone starts empty).
class Lifecycle : public engine::Behaviour {
public:
    std::vector<std::string> calls;
    void Awake() override { calls.push_back("Awake"); }
    void OnEnable() override { calls.push_back("OnEnable"); }
    void OnDisable() override { calls.push_back("OnDisable"); }
};
ENGINE_TYPE(Lifecycle, engine::Behaviour) {}

// A copy that registers a pool of its own when it wakes, as guns and spawners do.
class RegistersSparks : public engine::Behaviour {
public:
    // Static, because the copies are made by the pool and the test can't hand each one its
    // template. It must be set before the first copy wakes.
    static inline engine::GameObject* sparkTemplate = nullptr;
    // This runs while the pool is still building the copies of another tag, so it enters AddObject
    // a second time from within. Only the first copy creates the Spark pool; later calls find the
    // tag taken.
    void Awake() override { ObjectPooler::SharedInstance->AddObject("Spark", sparkTemplate, 3, true); }
};
ENGINE_TYPE(RegistersSparks, engine::Behaviour) {}

}  // namespace pool_test

namespace {
using engine::GameObject;
using pool_test::Lifecycle;

// Gives each test a fresh runtime, two templates and one empty pool. Tests reach into positions
// and itemsToPool directly to set up or check the rotation.
class ObjectPoolerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Get().Reset();
        bullet = MakeTemplate("Bullet");
        spark = MakeTemplate("Spark");
        poolObject = GameObject::Create("Pool");
        pool = poolObject->AddComponent<ObjectPooler>();
    }
    void TearDown() override { engine::Runtime::Get().Reset(); }

    static GameObject* MakeTemplate(const std::string& name) {
        // Templates live in the template scene, apart from the objects of the running scene. Each
        // carries a Lifecycle so its copies record how they were built.
        GameObject* t = GameObject::Create(name, engine::Runtime::Get().templateScene());
        t->AddComponent<Lifecycle>();
        return t;
    }
    // Copies keep their creation order in the list, so the index names a copy in the expected
    // results. An object that is not in the pool gives -1.
    int IndexOf(const std::string& tag, GameObject* go) {
        auto& list = pool->GetAllPooledObjects(tag);
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == go) return static_cast<int>(i);
        return -1;
    }

    GameObject* bullet = nullptr;
    GameObject* spark = nullptr;
    GameObject* poolObject = nullptr;
    ObjectPooler* pool = nullptr;
};

TEST_F(ObjectPoolerTest, RunTimePoolsStartWithAtLeastTwoInactiveCopiesUnderThePool) {
    struct Case {
        int amount;
        size_t built;
    };
    // Requests for 0 or 1 are raised to 2. The copy at the cursor is never offered, so a pool of
    // one would have nothing to hand out.
    for (Case c : {Case{0, 2}, Case{1, 2}, Case{2, 2}, Case{7, 7}}) {
        const std::string tag = "Bullet" + std::to_string(c.amount);
        pool->AddObject(tag, bullet, c.amount, true);
        auto& list = pool->GetAllPooledObjects(tag);
        ASSERT_EQ(list.size(), c.built) << c.amount;
        EXPECT_EQ(pool->positions[tag], 0);
        for (auto& copy : list) {
            EXPECT_FALSE(copy->activeSelf());
            EXPECT_EQ(copy->transform()->parent(), poolObject->transform());
            // Each copy must have woken and been enabled once before it was switched off, so its
            // setup is done before the first hand-out.
            EXPECT_EQ(copy->GetComponent<Lifecycle>()->calls,
                      (std::vector<std::string>{"Awake", "OnEnable", "OnDisable"}));
        }
    }
    EXPECT_EQ(pool->itemsToPool.size(), 4u);
    // The item stores the raised amount, 2, and not the 0 that was asked for.
    EXPECT_EQ(pool->itemsToPool[0].amountToPool, 2);
    EXPECT_EQ(ObjectPooler::SharedInstance.get(), pool);
}

TEST_F(ObjectPoolerTest, DesignerItemsAreBuiltAsSetAndATagListedTwiceIsReported) {
    GameObject* other = GameObject::Create("Designer pool");
    // The pooler builds its list when it first wakes, so the object is kept off until the items
    // are in place.
    other->SetActive(false);
    auto* designed = other->AddComponent<ObjectPooler>();
    ObjectPoolItem one;
    one.tag = "Bullet";
    one.objectToPool = bullet;
    one.amountToPool = 1;  // no clamping for authored items
    // The same tag with another template and amount makes it plain from the list which of the two
    // entries won.
    ObjectPoolItem again = one;
    again.objectToPool = spark;
    again.amountToPool = 3;
    designed->itemsToPool = {one, again};

    engine::LogCapture log;
    other->SetActive(true);
    // The pooler that woke last is now the shared one, in place of the fixture's.
    EXPECT_EQ(ObjectPooler::SharedInstance.get(), designed);
    auto& list = designed->GetAllPooledObjects("Bullet");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->name, "Bullet(Clone)");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Bullet' is listed twice"));
    EXPECT_EQ(designed->itemDictionary.at("Bullet").objectToPool.get(), bullet);
}

// Each case: pool size, which copies are active, the cursor, whether it may grow, and
// the copy expected (an index, kNew for a freshly grown copy, kNone for nothing).
TEST_F(ObjectPoolerTest, HandOutScansFromJustPastTheCursorAndNeverOffersTheCursorCopy) {
    // Markers outside the valid indices: no pool here reaches 100 copies, and no index is
    // negative.
    constexpr int kNew = 100, kNone = -1;
    struct Case {
        const char* what;
        int size;
        std::vector<int> active;
        int cursor;
        bool expand;
        int expected;
        int cursorAfter;
    };
    // Traced for size 5 with 3, 4 and 0 active and the cursor at 2: the scan tries 3, 4, 0, then
    // takes 1, which becomes the new cursor. With size 3, cursor 0 and 1 and 2 active, the free
    // copy 0 is passed over and the pool grows instead.
    const Case cases[] = {
        {"first request skips index 0", 4, {}, 0, true, 1, 1},
        {"wraps around past the end", 4, {}, 3, true, 0, 0},
        {"skips active copies", 5, {2, 3}, 1, true, 4, 4},
        {"wraps over active copies", 5, {3, 4, 0}, 2, true, 1, 1},
        {"only the cursor copy is free: grows", 3, {1, 2}, 0, true, kNew, 0},
        {"only the cursor copy is free: nothing without growth", 3, {1, 2}, 0, false, kNone, 0},
        {"all active: grows", 2, {0, 1}, 1, true, kNew, 1},
        {"all active: nothing without growth", 2, {0, 1}, 1, false, kNone, 1},
    };
    for (const Case& c : cases) {
        // The label doubles as the tag, so every case has a pool of its own.
        const std::string tag = c.what;
        pool->AddObject(tag, bullet, c.size, c.expand);
        auto& list = pool->GetAllPooledObjects(tag);
        for (int i : c.active) list[static_cast<size_t>(i)]->SetActive(true);
        // Writing the cursor directly gives the starting point without a run of earlier requests
        // that would also change the copies.
        pool->positions[tag] = c.cursor;

        GameObject* got = pool->GetPooledObject(tag);
        if (c.expected == kNone) {
            EXPECT_EQ(got, nullptr) << c.what;
            EXPECT_EQ(list.size(), static_cast<size_t>(c.size)) << c.what;
        } else if (c.expected == kNew) {
            ASSERT_EQ(list.size(), static_cast<size_t>(c.size + 1)) << c.what;
            EXPECT_EQ(got, list.back().get()) << c.what;
            EXPECT_FALSE(got->activeSelf()) << c.what;
            EXPECT_EQ(got->transform()->parent(), poolObject->transform()) << c.what;
        } else {
            EXPECT_EQ(IndexOf(tag, got), c.expected) << c.what;
            EXPECT_FALSE(got->activeSelf()) << c.what;  // handing out does not activate
        }
        // Growing or finding nothing leaves the cursor alone; only a copy found by the scan moves
        // it.
        EXPECT_EQ(pool->positions[tag], c.cursorAfter) << c.what;
    }
}

TEST_F(ObjectPoolerTest, TwoRequestsInARowGetDifferentCopiesAndCopiesComeBackInCreationOrder) {
    // Asked for 1 and raised to 2, which is just enough: the first request gives index 1 and the
    // second index 0.
    pool->AddObject("Bullet", bullet, 1, false);
    GameObject* a = pool->GetPooledObject("Bullet");
    GameObject* b = pool->GetPooledObject("Bullet");  // a not activated yet
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);

    pool->AddObject("Spark", spark, 4, false);
    std::vector<int> order;
    for (int i = 0; i < 6; ++i) {
        GameObject* s = pool->GetPooledObject("Spark");
        s->SetActive(true);
        order.push_back(IndexOf("Spark", s));
        s->SetActive(false);  // freed at once, yet not the next to come back
    }
    // The scan starts past the cursor, so a copy freed at once has to wait until the others have
    // had their turn.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 0, 1, 2}));
}

TEST_F(ObjectPoolerTest, GrowthAppendsWithoutMovingTheCursorAndTheNextScanSeesTheGrownList) {
    pool->AddObject("Bullet", bullet, 3, true);
    auto& list = pool->GetAllPooledObjects("Bullet");
    // The address is kept to show later that growth leaves the same list object in place, as
    // callers hold references to it.
    const auto* listAddress = &list;
    for (int i = 0; i < 3; ++i) pool->GetPooledObject("Bullet")->SetActive(true);
    ASSERT_EQ(pool->positions["Bullet"], 0);  // handed out 1, 2, then 0

    // All three are active, so a fourth copy is appended at index 3 while the cursor stays at 0.
    GameObject* grown = pool->GetPooledObject("Bullet");
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[3].get(), grown);
    EXPECT_EQ(pool->positions["Bullet"], 0);
    // The grown copy is found by the next scan (it sits just before the wrap).
    EXPECT_EQ(pool->GetPooledObject("Bullet"), grown);
    // From 0 the scan passes the active copies 1 and 2 and reaches 3, which was handed out but
    // never activated. This time the cursor moves.
    EXPECT_EQ(pool->positions["Bullet"], 3);
    // The list handed out earlier is the pool's own and shows every copy, active or not.
    EXPECT_EQ(&pool->GetAllPooledObjects("Bullet"), listAddress);
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](auto& g) { return g->activeSelf(); }), 3);
}

TEST_F(ObjectPoolerTest, ASecondRegistrationOfATagIsIgnored) {
    pool->AddObject("Shot", bullet, 3, false);
    // Template, amount and growth all differ from the first call, so any part that got through
    // would show below.
    pool->AddObject("Shot", spark, 10, true);
    auto& list = pool->GetAllPooledObjects("Shot");
    ASSERT_EQ(list.size(), 3u);
    for (auto& copy : list) EXPECT_EQ(copy->name, "Bullet(Clone)");
    EXPECT_EQ(pool->itemsToPool.size(), 1u);
    EXPECT_FALSE(pool->itemDictionary.at("Shot").shouldExpand);
}

TEST_F(ObjectPoolerTest, CopiesThatRegisterPoolsWhileTheyWakeLeaveEveryPoolWhole) {
    pool_test::RegistersSparks::sparkTemplate = spark;
    GameObject* launcher = MakeTemplate("Launcher");
    launcher->AddComponent<pool_test::RegistersSparks>();
    // Six launchers each register Spark while they wake. The first call builds its 3 copies and
    // the other five change nothing, and the outer pool must still end up with all 6.
    pool->AddObject("Launcher", launcher, 6, true);
    EXPECT_EQ(pool->GetAllPooledObjects("Launcher").size(), 6u);
    EXPECT_EQ(pool->GetAllPooledObjects("Spark").size(), 3u);
    EXPECT_EQ(pool->itemsToPool.size(), 2u);

    // The same from the designer's list, which grows while it is being built.
    GameObject* other = GameObject::Create("Designer pool");
    other->SetActive(false);
    auto* designed = other->AddComponent<ObjectPooler>();
    ObjectPoolItem item;
    item.tag = "Launcher";
    item.objectToPool = launcher;
    item.amountToPool = 4;
    ObjectPoolItem bullets = item;
    bullets.tag = "Bullet";
    bullets.objectToPool = bullet;
    // Building the first item appends Spark to this list while it is being walked. Bullet comes
    // second to show that the walk goes on correctly afterwards.
    designed->itemsToPool = {item, bullets};
    engine::LogCapture log;
    other->SetActive(true);
    EXPECT_EQ(designed->GetAllPooledObjects("Launcher").size(), 4u);
    // The sparks land here, so this pooler must already be the shared instance when its copies
    // wake.
    EXPECT_EQ(designed->GetAllPooledObjects("Spark").size(), 3u);
    EXPECT_EQ(designed->GetAllPooledObjects("Bullet").size(), 4u);
    EXPECT_EQ(designed->itemDictionary.at("Bullet").objectToPool.get(), bullet);
    // A tag registered at run time by several copies is not a duplicate in the designer's list and
    // must not be reported as one.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ObjectPoolerTest, AnUnknownTagIsReportedAndHandsOutNothing) {
    engine::LogCapture log;
    EXPECT_EQ(pool->GetPooledObject("Nope"), nullptr);
    EXPECT_TRUE(pool->GetAllPooledObjects("Nope").empty());
    // One error for each of the two calls. The second still returns a usable empty list.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Nope'"));
}

TEST_F(ObjectPoolerTest, ACopyDestroyedBehindThePoolsBackIsSkipped) {
    pool->AddObject("Bullet", bullet, 3, false);
    auto& list = pool->GetAllPooledObjects("Bullet");
    // The entry stays in the list and reads as null. From cursor 0 the scan passes it and takes
    // index 2.
    engine::Object::DestroyImmediate(list[1].get());
    GameObject* got = pool->GetPooledObject("Bullet");
    EXPECT_EQ(IndexOf("Bullet", got), 2);
}

// Copies change state behind the pool's back (switched on and off, destroyed, moved out
// from under it, the pool's own object switched off): every hand-out and count must
// match a plain walk of the list in the documented rotation.
TEST_F(ObjectPoolerTest, HandOutsAndCountsMatchAWalkOfTheListWhateverTheCopiesGoThrough) {
    pool->AddObject("Bullet", bullet, 40, true);
    auto& list = pool->GetAllPooledObjects("Bullet");
    // The reference scan tries n - 1 places from just past the cursor, wrapping with the modulo.
    // For 40 copies and the cursor at 39 it goes from 0 to 38 and leaves out 39 itself. Destroyed
    // copies are skipped, and a copy under a switched-off parent counts as free.
    auto walk = [&]() -> GameObject* {
        const int64_t n = static_cast<int64_t>(list.size()), cursor = pool->positions["Bullet"];
        for (int64_t i = cursor + 1; i <= cursor + n - 1; ++i)
            if (GameObject* g = list[static_cast<size_t>(i % n)].get(); g && !g->activeInHierarchy()) return g;
        return nullptr;
    };
    // Counts by activeInHierarchy as well, so copies under the switched-off pool object do not
    // count.
    auto active = [&] {
        int n = 0;
        for (auto& r : list) n += r.get() && r.get()->activeInHierarchy();
        return n;
    };
    // The fixed seed makes a failure at a given step happen again.
    engine::Rng rng(7);
    for (int step = 0; step < 600; ++step) {
        // May be null, since destroyed copies stay in the list; the cases below check for it.
        GameObject* some = list[static_cast<size_t>(rng.Range(0, static_cast<int>(list.size())))].get();
        switch (rng.Range(0, 8)) {
            case 0:
            case 1:
            case 2: {
                // Taken before the request, because GetPooledObject moves the cursor that the walk
                // starts from.
                GameObject* expected = walk();
                GameObject* got = pool->GetPooledObject("Bullet");
                if (expected) ASSERT_EQ(got, expected) << "step " << step;
                else ASSERT_EQ(IndexOf("Bullet", got), static_cast<int>(list.size()) - 1) << "grown, step " << step;
                // While the pool object is off, a copy under it stays inactive in the hierarchy
                // even after this, and so it may be handed out again.
                got->SetActive(true);
                break;
            }
            case 3:
            case 4:
                if (some) some->SetActive(false);
                break;
            case 5:
                // Only about one in ten of these steps destroys a copy, so the list is not used up
                // too fast.
                if (some && rng.Range(0, 10) == 0) engine::Object::DestroyImmediate(some);
                break;
            case 6:
                // A copy moved to the root no longer follows the pool object's switch, while one
                // moved back does. The pool gets no direct word of either.
                if (some) some->transform()->SetParent(rng.Range(0, 2) ? nullptr : poolObject->transform());
                break;
            default:
                // One switch changes the state of every copy still under the pool, without
                // touching their own active flags.
                poolObject->SetActive(!poolObject->activeSelf());
                break;
        }
        // Checked after every step, so a wrong count is caught at the change that caused it.
        ASSERT_EQ(pool->CountActive("Bullet"), active()) << "step " << step;
    }
}

}  // namespace
}  // namespace kelvane
