// The engine contract: callback order, activation, Start rules, destruction timing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Shared log that each Recorder callback appends to in call order. Tests compare it whole or by
// index, so an extra callback can fail a test just as a missing or misplaced one does.
std::vector<std::string> journal;

// Writes "<id>.<callback>" for each callback it overrides. The callbacks read id when they run, so
// entries made inside AddComponent always carry the default "r".
class Recorder : public Behaviour {
public:
    std::string id = "r";
    void Awake() override { journal.push_back(id + ".Awake"); }
    void OnEnable() override { journal.push_back(id + ".OnEnable"); }
    void Start() override { journal.push_back(id + ".Start"); }
    void Update() override { journal.push_back(id + ".Update"); }
    void LateUpdate() override { journal.push_back(id + ".LateUpdate"); }
    void FixedUpdate() override { journal.push_back(id + ".FixedUpdate"); }
    void OnDisable() override { journal.push_back(id + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(id + ".OnDestroy"); }
};

// Overrides nothing, so it serves both as a component without an Update and as a second type to
// count in searches.
class Quiet : public Behaviour {};

class EngineContract : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset comes before the clear: tearing down objects left over from elsewhere may raise
        // OnDisable and OnDestroy, and those entries must not reach the next test.
        Runtime::Get().Reset();
        journal.clear();
    }
    void TearDown() override { Runtime::Get().Reset(); }
    static Recorder* Add(GameObject* go, const std::string& id) {
        auto* r = go->AddComponent<Recorder>();
        r->id = id;  // Awake already ran under the default id; rename for later entries
        return r;
    }
};

}  // namespace

TEST_F(EngineContract, AwakeEnableStartUpdateOrder) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    // The object is active, so both callbacks have run inside AddComponent, before any frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    journal.clear();
    // 0.02 s is exactly one default fixed step, so FixedUpdate shows up once. Start has to precede
    // even that, not just Update.
    Runtime::Get().Frame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(EngineContract, NoStartForComponentDisabledBeforeItsFirstFrame) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    // Drops the Awake, OnEnable and OnDisable entries, so anything found after the three frames
    // came from the frames themselves.
    journal.clear();
    Runtime::Get().StepFrames(3);
    EXPECT_TRUE(journal.empty());
    r->SetEnabled(true);
    Runtime::Get().Frame(1.0f / 60);
    // Only the first two entries are pinned. Whether this 1/60 s frame also holds a fixed step
    // depends on time carried over from the earlier frames.
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "r.OnEnable");
    EXPECT_EQ(journal[1], "r.Start");
}

TEST_F(EngineContract, AwakeRunsOnlyWhenFirstActiveInHierarchy) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    child->transform()->SetParent(parent->transform());
    parent->SetActive(false);
    // The child's own flag is still on; the inactive parent alone is enough to hold back Awake.
    child->AddComponent<Recorder>();
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    // Activating the parent delivers both postponed callbacks at once. Start is absent because no
    // frame has run.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(EngineContract, ActivationChangesOfObjectOrParentRaiseEnableAndDisable) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<Recorder>();
    journal.clear();
    // Reaches the child's component through the hierarchy and gives the first OnDisable, while the
    // child's own flag stays on, as the next two checks show.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    child->SetActive(false);  // already inactive in the hierarchy: nothing more
    parent->SetActive(true);  // child still off by itself
    child->SetActive(true);
    child->SetActive(false);
    // Five activation calls give three entries: parent off gives OnDisable, the next two change
    // nothing in the hierarchy, then child on and child off give OnEnable and OnDisable.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable", "r.OnEnable", "r.OnDisable"}));
}

TEST_F(EngineContract, UpdateSkipsComponentsThatDoNotOverrideIt) {
    GameObject* go = GameObject::Create("a");
    // Quiet cannot write to the journal, so what is checked is that its presence, ahead of the
    // Recorder, leaves the Recorder's callbacks complete and in order.
    go->AddComponent<Quiet>();
    go->AddComponent<Recorder>();
    journal.clear();
    Runtime::Get().Frame(0.001f);  // too short for a fixed step
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(EngineContract, DestroyTakesEffectAtEndOfFrameAndHandlesReadEmpty) {
    GameObject* go = GameObject::Create("a");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(go->transform());
    auto* r = go->AddComponent<Recorder>();
    // Three handles are watched because destroying one object must also empty the handles to its
    // component and to its child.
    Ref<GameObject> ref(go);
    Ref<Recorder> rref(r);
    Ref<GameObject> cref(child);
    // Uses up Start, so the journal compared at the end holds only a regular frame plus the
    // teardown.
    Runtime::Get().Frame(0.001f);
    journal.clear();
    Object::Destroy(go);
    EXPECT_TRUE(ref);  // still there for the rest of the frame
    EXPECT_TRUE(journal.empty());
    // The doomed object still gets its Update and LateUpdate in this frame; the teardown follows
    // them, with OnDisable before OnDestroy.
    Runtime::Get().Frame(0.001f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rref);
    EXPECT_FALSE(cref);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(EngineContract, DelayedDestroyWaitsInScaledTime) {
    GameObject* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    Object::Destroy(go, 0.5f);
    Time::timeScale = 0;
    // 60 frames make one real second, twice the delay, yet scaled time has not moved, so the
    // object must survive.
    Runtime::Get().StepFrames(60, 1.0f / 60);
    EXPECT_TRUE(ref);
    Time::timeScale = 1;
    // 40 frames at 1/60 s are about 0.67 s of scaled time, enough to pass the 0.5 s delay.
    Runtime::Get().StepFrames(40, 1.0f / 60);
    EXPECT_FALSE(ref);
}

TEST_F(EngineContract, FixedStepsFollowScaledTimeAndStopWhilePaused) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    auto fixedCount = [] { return std::count(journal.begin(), journal.end(), "r.FixedUpdate"); };
    journal.clear();
    // Each frame lasts exactly one fixed step, so 50 frames give 50 steps.
    Runtime::Get().StepFrames(50, 0.02f);
    EXPECT_EQ(fixedCount(), 50);
    journal.clear();
    Time::timeScale = 0;
    Runtime::Get().StepFrames(50, 0.02f);
    EXPECT_EQ(fixedCount(), 0);
    journal.clear();
    Time::timeScale = 0.5f;
    // At half speed a frame adds 0.01 s of scaled time, so a step falls due every second frame: 40
    // * 0.01 / 0.02 = 20.
    Runtime::Get().StepFrames(40, 0.02f);
    EXPECT_EQ(fixedCount(), 20);
}

TEST_F(EngineContract, ComponentAddedDuringUpdateStartsNextFrame) {
    // Adds a Recorder from inside its own Update. The done flag keeps the second frame from adding
    // another, whose Awake would spoil the second comparison.
    struct Spawner : Behaviour {
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            gameObject()->AddComponent<Recorder>();
        }
    };
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Spawner>();
    Runtime::Get().Frame(0.001f);
    // Awake and OnEnable run inside AddComponent, in the middle of the frame. The newcomer gets
    // neither Start nor LateUpdate until the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    journal.clear();
    Runtime::Get().Frame(0.001f);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(EngineContract, DestroyedComponentLeavesItsObject) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    Object::Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);  // hidden at once
    // GetComponent already hides the component, but it leaves the object's list only when the
    // frame ends.
    Runtime::Get().Frame(0.001f);
    EXPECT_EQ(go->components().size(), 1u);  // only the transform
}

TEST_F(EngineContract, FindWithTagAndObjectsOfType) {
    GameObject* a = GameObject::Create("a");
    a->tag = "Player";
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Quiet>();
    GameObject* c = GameObject::Create("c");
    c->AddComponent<Quiet>();
    c->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    // The search skips components on inactive objects by default, so only b's counts; passing true
    // brings in c's as well.
    EXPECT_EQ(FindObjectsOfType<Quiet>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Quiet>(true).size(), 2u);
}

TEST_F(EngineContract, SceneLoadHappensAtEndOfFrameAndKeepsPersistentObjects) {
    // Each pair is a scene name and its path. The position in the list is the build index, so
    // "Two" has index 1.
    SceneManager::SetBuildList({{"One", "one"}, {"Two", "two"}});
    std::vector<std::string> loaded;
    // Stands in for real content: it notes the path and puts one object, named after that path,
    // into the scene being loaded. Finding "from-two" later proves the loader ran for that scene.
    Runtime::Get().SetSceneLoader([&](Scene& s, const std::string& path) {
        loaded.push_back(path);
        GameObject::Create("from-" + path, &s);
        return true;
    });
    ASSERT_TRUE(Runtime::Get().LoadSceneNow("One", "one", 0));
    GameObject* keep = GameObject::Create("keep");
    DontDestroyOnLoad(keep);
    Ref<GameObject> keepRef(keep);
    Ref<GameObject> first(GameObject::Find("from-one"));
    // Only queues the load; the old scene's objects stay until the next frame ends.
    SceneManager::LoadScene("Two");
    EXPECT_TRUE(first);
    Runtime::Get().Frame(0.001f);
    EXPECT_FALSE(first);
    EXPECT_TRUE(keepRef);
    EXPECT_NE(GameObject::Find("from-two"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
    // Loads by build index the scene that is already active. It counts as a full load, which is
    // why "two" appears twice in the list.
    SceneManager::LoadScene(1);
    Runtime::Get().Frame(0.001f);
    EXPECT_EQ(loaded, (std::vector<std::string>{"one", "two", "two"}));
}

TEST_F(EngineContract, TemplatesNeverRunCallbacksUntilMovedIntoALiveScene) {
    GameObject* t = GameObject::Create("tpl", Runtime::Get().templateScene());
    t->AddComponent<Recorder>();
    // Nobody switched the object off; being in the template scene is enough to make it inactive in
    // the hierarchy.
    EXPECT_FALSE(t->activeInHierarchy());
    Runtime::Get().StepFrames(2);
    EXPECT_TRUE(journal.empty());
    // The move makes the object active for the first time, so the held-back Awake and OnEnable run
    // during the call, without a frame.
    Runtime::Get().MoveToScene(t, Runtime::Get().activeScene());
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}
