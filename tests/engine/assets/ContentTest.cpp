// Loading content by path, templates and scenes, and the validator's reports.
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Instantiate.h"

using namespace engine;

namespace content_test {

// An asset that can point at another of its own type, which lets the test content form a cycle.
class TestItem : public Asset {
public:
    int heal = 0;
    TestItem* next = nullptr;
};
ENGINE_TYPE(TestItem, Asset) { t.Field("heal", &TestItem::heal).Field("next", &TestItem::next); }

// Notes what Awake could see. partnerAtAwake tells whether the reference was already bound at that
// moment, which a check made after loading could not show.
class TestHolder : public Behaviour {
public:
    TestItem* item = nullptr;
    Ref<GameObject> partner;
    Ref<GameObject> self;
    // The default differs from the 4 expected in the scene test, so a value that was never read
    // would be noticed.
    int count = 1;
    int awakes = 0;
    void Awake() override {
        ++awakes;
        partnerAtAwake = partner.get() != nullptr;
    }
    bool partnerAtAwake = false;
};
// awakes and partnerAtAwake are left out, so content cannot set them and only Awake changes them.
ENGINE_TYPE(TestHolder, Behaviour) {
    t.Field("item", &TestHolder::item).Field("partner", &TestHolder::partner).Field("self", &TestHolder::self).Field("count", &TestHolder::count);
}

}  // namespace content_test

using namespace content_test;

// The runtime and the content root are global, so each test starts from a reset runtime and leaves
// the regular content root behind for the tests that follow.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Get().Reset();
    }
    void TearDown() override {
        Runtime::Get().Reset();
        AssetDatabase::SetContentRoot(KELVANE_CONTENT_DIR);
    }
    static std::string Dir(const char* name) { return std::string(KELVANE_TEST_DATA_DIR) + "/assets/" + name; }
};

TEST_F(ContentTest, AssetsLoadOnceAndMayReferToEachOther) {
    AssetDatabase::SetContentRoot(Dir("good"));
    auto* potion = AssetDatabase::Load<TestItem>("data/items/Potion.json");
    ASSERT_NE(potion, nullptr);
    EXPECT_EQ(potion->heal, 3);
    EXPECT_EQ(potion->name, "Potion");
    ASSERT_NE(potion->next, nullptr);
    // Two steps along next lead back to the first item, so the loader must close the cycle with
    // the same object instead of loading copies without end.
    EXPECT_EQ(potion->next->next, potion);
    // A second load by path, this time without the type, must return the same pointer and not a
    // new asset.
    EXPECT_EQ(AssetDatabase::Load("data/items/Potion.json"), potion);
}

TEST_F(ContentTest, SceneObjectsSeeTheirReferencesInAwake) {
    AssetDatabase::SetContentRoot(Dir("good"));
    Scene* scene = Runtime::Get().activeScene();
    ASSERT_TRUE(AssetDatabase::LoadSceneInto(*scene, "scenes/Main.json"));
    GameObject* a = GameObject::Find("Thing A");
    GameObject* watcher = GameObject::Find("Watcher");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(watcher, nullptr);
    auto* w = watcher->GetComponent<TestHolder>();
    EXPECT_EQ(w->partner.get(), a);
    // Binding has to come before Awake: a loader that woke objects first would pass the check
    // above and fail this one.
    EXPECT_TRUE(w->partnerAtAwake);
    auto* h = a->GetComponent<TestHolder>();
    EXPECT_EQ(h->count, 4);  // the scene's override
    // Building the object from a template and applying the scene's override must still wake it
    // only once.
    EXPECT_EQ(h->awakes, 1);
    EXPECT_NEAR(a->transform()->position().x, 1, 1e-6f);
    // References inside the template point into the instance, its own root included.
    ASSERT_EQ(a->transform()->childCount(), 1);
    EXPECT_EQ(h->partner.get(), a->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(h->self.get(), a);
    GameObject* tpl = AssetDatabase::LoadTemplate("templates/Thing.json");
    // The template keeps pointing at itself, so making an instance must redirect the references in
    // the copy and leave the source alone.
    EXPECT_EQ(tpl->GetComponent<TestHolder>()->self.get(), tpl);
    EXPECT_FALSE(a->transform()->GetChild(0)->gameObject()->GetComponent<TestHolder>()->enabled());
}

TEST_F(ContentTest, ValidatorAcceptsGoodContent) {
    AssetDatabase::SetContentRoot(Dir("good"));
    auto issues = AssetDatabase::ValidateAll();
    // Every issue becomes its own failure, so a broken file is named in the output.
    for (auto& i : issues) ADD_FAILURE() << i.ToString();
}

TEST_F(ContentTest, ValidatorNamesFileAndPathOfEveryProblem) {
    AssetDatabase::SetContentRoot(Dir("bad"));
    auto issues = AssetDatabase::ValidateAll();
    std::vector<std::string> msgs;
    for (auto& i : issues) msgs.push_back(i.ToString());
    // Searches all messages for a piece of text, so the order in which the validator visits the
    // files does not matter.
    auto has = [&](const std::string& text) {
        return std::any_of(msgs.begin(), msgs.end(), [&](const std::string& m) { return m.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("data/Unknown.json: $.type: unknown type 'NoSuchType'")) << ::testing::PrintToString(msgs);
    EXPECT_TRUE(has("data/Misspelt.json: $.heel: unknown field 'heel' for type TestItem"));
    EXPECT_TRUE(has("data/WrongKind.json: $.heal: expected an integer, found a string"));
    EXPECT_TRUE(has("templates/Dangling.json: $.components[0].partner: dangling reference: no object or component with id 99"));
    EXPECT_TRUE(has("templates/Dangling.json: $.components[0].item: dangling reference: asset 'data/Missing.json' does not exist"));
    EXPECT_TRUE(has("scenes/Broken.json: $: malformed JSON at line 3, column 18"));
    // One message for each of the six checks above. A problem reported twice, or one that sets off
    // a follow-up report, fails here.
    EXPECT_EQ(msgs.size(), 6u) << ::testing::PrintToString(msgs);
}

TEST_F(ContentTest, PathsMayNotLeaveTheContentFolder) {
    AssetDatabase::SetContentRoot(Dir("good"));
    LogCapture log;
    EXPECT_EQ(AssetDatabase::Load("../bad/data/Unknown.json"), nullptr);
    // The target is a file the validator test finds in the bad folder, and its unknown type could
    // also make the load fail. The message proves that the path itself was refused.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "must stay inside the content folder"));
}

namespace content_test {
// One event carries an int and the other carries nothing, which covers both ways an authored call
// can get its argument.
class Shouter : public Behaviour {
public:
    Event<int> hurt;
    Event<> poked;
};
ENGINE_TYPE(Shouter, Behaviour) { t.Field("hurt", &Shouter::hurt).Field("poked", &Shouter::poked); }

class Ear : public Behaviour {
public:
    std::vector<int> heard;
    void Hear(int n) { heard.push_back(n); }
    // Records -1, a value that no event in these tests sends, so a Ping can be told from a Hear.
    void Ping() { heard.push_back(-1); }
};
ENGINE_TYPE(Ear, Behaviour) { t.Method("Hear", &Ear::Hear).Method("Ping", &Ear::Ping); }
}  // namespace content_test

// Follows authored calls from JSON to invocation. A method name that does not exist is reported
// while reading, but a missing argument only shows when the event fires.
TEST_F(ContentTest, AuthoredEventCallsPassTheEventArgumentOrAConstant) {
    ReadContext ctx;
    ctx.file = "inline";
    Json j = Json::parse(R"({"components": [
        {"type": "Shouter", "hurt": [{"target": {"ref": 2}, "method": "Hear"}, {"target": {"ref": 2}, "method": "Hear", "arg": 5}],
         "poked": [{"target": {"ref": 2}, "method": "Ping"}, {"target": {"ref": 2}, "method": "Hear"}, {"target": {"ref": 2}, "method": "Nope"}]},
        {"type": "Ear", "id": 2}]})");
    GameObject* go = ObjectReader(ctx).ReadObject(j, nullptr, "$");
    // The Shouter names id 2 before the Ear that carries it has been read, so references are
    // settled in a second step, once all ids are known.
    ctx.ResolveRefs();
    ASSERT_EQ(ctx.issues.size(), 1u);
    EXPECT_EQ(ctx.issues[0].ToString(), "inline: $.components[0].poked[2].method: type Ear has no method 'Nope'");
    Runtime::Get().MoveToScene(go, Runtime::Get().activeScene());
    auto* ear = go->GetComponent<Ear>();
    go->GetComponent<Shouter>()->hurt.Invoke(7);
    // The first call has no arg and receives the event's 7; the second ignores the 7 and passes
    // its constant 5.
    EXPECT_EQ(ear->heard, (std::vector<int>{7, 5}));
    LogCapture log;
    go->GetComponent<Shouter>()->poked.Invoke();  // "Hear" has nothing to hear here
    // Ping adds -1, while Hear without an argument is logged and skipped, so the list grows by
    // just one entry.
    EXPECT_EQ(ear->heard, (std::vector<int>{7, 5, -1}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Event call 'Hear' needs an argument"));
}

// The target here is id 3, an object and not a component, so the method has to be looked up on the
// object and then on its components. Hear is found on the Ear, although a Shouter comes before it.
TEST_F(ContentTest, AnEventCallAimedAtAnObjectReachesTheComponentWithTheMethod) {
    ReadContext ctx;
    ctx.file = "inline";
    Json j = Json::parse(R"({"id": 1, "components": [
        {"type": "Shouter", "hurt": [{"target": {"ref": 3}, "method": "Hear"}, {"target": {"ref": 3}, "method": "SetActive", "arg": false}],
         "poked": [{"target": {"ref": 3}, "method": "Nope"}]}],
        "children": [{"id": 3, "components": [{"type": "Shouter"}, {"type": "Ear"}]}]})");
    GameObject* go = ObjectReader(ctx).ReadObject(j, nullptr, "$");
    ctx.ResolveRefs();
    ASSERT_EQ(ctx.issues.size(), 1u);
    // The message names GameObject, since that is what the reference points at, and not one of the
    // components searched.
    EXPECT_EQ(ctx.issues[0].ToString(), "inline: $.components[0].poked[0].method: type GameObject has no method 'Nope'");
    Runtime::Get().MoveToScene(go, Runtime::Get().activeScene());
    GameObject* child = go->transform()->GetChild(0)->gameObject();
    go->GetComponent<Shouter>()->hurt.Invoke(4);
    // Hear gets the event's 4, and the SetActive call listed after it then switches the child off
    // with its constant false.
    EXPECT_EQ(child->GetComponent<Ear>()->heard, (std::vector<int>{4}));
    EXPECT_FALSE(child->activeSelf()) << "the object's own methods come first";
}

namespace content_test {
// Names the type it refers to only by its registered name, the way a lower module
// refers to a component of a module above it.
class Listener : public Behaviour {
public:
    Ref<Ear> ear;
};
// The name in the angle brackets must match the one Ear is registered under, because it is what
// the reference is checked against.
ENGINE_TYPE(Listener, Behaviour) { t.RefField<"Ear">("ear", &Listener::ear); }
}  // namespace content_test

// Tries three targets: id 2 is the Ear itself, id 3 is the object holding it, and id 4 is a
// Shouter. The first two must end at the same Ear and the third must be reported.
TEST_F(ContentTest, AReferenceByTypeNameReadsChecksAndClonesLikeATypedOne) {
    ReadContext ctx;
    ctx.file = "inline";
    Json j = Json::parse(R"({"components": [
        {"type": "Listener", "ear": {"ref": 2}}, {"type": "Listener", "ear": {"ref": 3}},
        {"type": "Listener", "ear": {"ref": 4}}],
        "children": [{"id": 3, "components": [{"type": "Shouter"}, {"type": "Ear", "id": 2}]},
                     {"id": 5, "components": [{"type": "Shouter", "id": 4}]}]})");
    GameObject* go = ObjectReader(ctx).ReadObject(j, nullptr, "$");
    ctx.ResolveRefs();
    ASSERT_EQ(ctx.issues.size(), 1u);
    // Compares only the start of the message, so wording after it may change without failing the
    // test.
    EXPECT_NE(ctx.issues[0].ToString().find("inline: $.components[2].ear: reference to id 4 has the wrong type"),
              std::string::npos)
        << ctx.issues[0].ToString();
    Runtime::Get().MoveToScene(go, Runtime::Get().activeScene());

    auto listeners = go->GetComponents<Listener>();
    ASSERT_EQ(listeners.size(), 3u);
    Ear* ear = go->transform()->GetChild(0)->gameObject()->GetComponent<Ear>();
    EXPECT_EQ(listeners[0]->ear.get(), ear) << "a component id names the component";
    EXPECT_EQ(listeners[1]->ear.get(), ear) << "an object id names its component of that type";
    // A reference of the wrong type stays null and does not end up pointing at the Shouter.
    EXPECT_EQ(listeners[2]->ear.get(), nullptr);

    GameObject* clone = Instantiate(go);
    Ear* clonedEar = clone->transform()->GetChild(0)->gameObject()->GetComponent<Ear>();
    // Checked first, because if the clone shared the original's Ear, the comparison below would
    // pass without proving anything.
    ASSERT_NE(clonedEar, ear);
    EXPECT_EQ(clone->GetComponent<Listener>()->ear.get(), clonedEar) << "the clone points at its own copy";
}
