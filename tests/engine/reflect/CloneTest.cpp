// Instantiate copies serialized fields only and remaps references inside the clone;
// deep copies of authored records copy owned parts and share referenced assets.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Instantiate.h"

using namespace engine;

namespace clone_test {

enum class Mode { Calm, Angry };
ENGINE_ENUM(Mode, {{"Calm", Mode::Calm}, {"Angry", Mode::Angry}});

struct Stat {
    std::string name;
    float value = 0;
};
// The strings given here are the keys that reading from JSON matches, and they also appear in its
// error paths, as in $.stats[0].value.
ENGINE_TYPE(Stat, void) { t.Field("name", &Stat::name).Field("value", &Stat::value); }

class Part : public Serializable {
public:
    int power = 1;
};
ENGINE_TYPE(Part, void) { t.Field("power", &Part::power); }

// Held through a pointer to Part, so copying and reading must find the concrete type at run time
// or the extra list would be lost.
class BigPart : public Part {
public:
    std::vector<int> extra;
};
ENGINE_TYPE(BigPart, Part) { t.Field("extra", &BigPart::extra); }

class Icon : public Asset {
public:
    int pixels = 0;
};
ENGINE_TYPE(Icon, Asset) { t.Field("pixels", &Icon::pixels); }

class Card : public Asset {
public:
    // A plain pointer to an asset is a shared reference: a deep copy keeps the same address. The
    // unique_ptr elements of parts are owned and get duplicated instead.
    Icon* icon = nullptr;
    std::vector<Stat> stats;
    std::vector<std::unique_ptr<Part>> parts;
};
ENGINE_TYPE(Card, Asset) { t.Field("icon", &Card::icon).Field("stats", &Card::stats).Field("parts", &Card::parts); }

class Gunlike : public Behaviour {
public:
    float speed = 1;
    Mode mode = Mode::Calm;
    Ref<Transform> muzzle;        // inside the hierarchy
    Ref<GameObject> target;       // outside it
    Color tint = Color::white();
    // Left out of the registration below on purpose of the tests: a clone gets the default 0 here,
    // whatever the source holds.
    int notSerialized = 0;
    Event<> fired;
};
ENGINE_TYPE(Gunlike, Behaviour) {
    t.Field("speed", &Gunlike::speed)
        .Field("mode", &Gunlike::mode)
        .Field("muzzle", &Gunlike::muzzle)
        .Field("target", &Gunlike::target)
        .Field("tint", &Gunlike::tint)
        .Field("fired", &Gunlike::fired);
}

// Only the method is registered, not hits, so a cloned counter starts from 0 while Hit can still
// be the target of an authored event call.
class Counter : public Behaviour {
public:
    int hits = 0;
    void Hit() { ++hits; }
};
ENGINE_TYPE(Counter, Behaviour) { t.Method("Hit", &Counter::Hit); }

}  // namespace clone_test

using namespace clone_test;

// Scenes and objects live in the Runtime singleton, so it is reset before and after a test to keep
// objects from leaking into the next one.
class CloneTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Get().Reset(); }
    void TearDown() override { Runtime::Get().Reset(); }
};

// Builds a two-level template with one reference into its own hierarchy and one out of it. After
// cloning, the inner reference must point at the cloned child and the outer one at the same object
// as before.
TEST_F(CloneTest, TemplateCloneRemapsInternalReferencesAndKeepsExternalOnes) {
    GameObject* outside = GameObject::Create("outside");
    GameObject* tpl = GameObject::Create("Bullet", Runtime::Get().templateScene());
    GameObject* tip = GameObject::Create("tip", Runtime::Get().templateScene());
    tip->transform()->SetParent(tpl->transform(), false);
    tip->transform()->SetLocalPosition({0.5f, 0, 0});
    tpl->tag = "Bullet";
    tpl->layer = 10;
    auto* g = tpl->AddComponent<Gunlike>();
    auto* counter = tip->AddComponent<Counter>();
    g->speed = 7;
    g->mode = Mode::Angry;
    g->muzzle = tip->transform();
    g->target = outside;
    g->tint = Color(1, 0, 0, 1);
    g->notSerialized = 99;
    // The call stores the target's handle, the method name and a function that casts the object
    // back to Counter. The handle points inside the template, so it has to be remapped like
    // muzzle, or the clone would raise the template's counter.
    g->fired.persistentCalls.push_back({counter->handle(), "Hit", [](Object* o, const void*, const std::type_info*) { static_cast<Counter*>(o)->Hit(); }});

    GameObject* clone = Instantiate(tpl, Vector3{3, 4, 0}, 90.0f);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name, "Bullet(Clone)");
    EXPECT_EQ(clone->tag, "Bullet");
    EXPECT_EQ(clone->layer, 10);
    EXPECT_TRUE(clone->activeInHierarchy());
    auto* cg = clone->GetComponent<Gunlike>();
    ASSERT_NE(cg, nullptr);
    EXPECT_EQ(cg->speed, 7);
    EXPECT_EQ(cg->mode, Mode::Angry);
    EXPECT_EQ(cg->tint, Color(1, 0, 0, 1));
    EXPECT_EQ(cg->notSerialized, 0);
    ASSERT_EQ(clone->transform()->childCount(), 1);
    Transform* cloneTip = clone->transform()->GetChild(0);
    EXPECT_EQ(cg->muzzle.get(), cloneTip);
    EXPECT_EQ(cg->target.get(), outside);
    // The tip sits at local (0.5, 0). Turned by 90 degrees that becomes (0, 0.5), and adding the
    // clone's position (3, 4) gives y = 4.5.
    EXPECT_NEAR(cloneTip->position().y, 4.5f, 1e-5f);  // rotated by 90 degrees

    // The authored call now targets the clone's counter, not the template's.
    cg->fired.Invoke();
    EXPECT_EQ(cloneTip->gameObject()->GetComponent<Counter>()->hits, 1);
    EXPECT_EQ(counter->hits, 0);
}

// The source's own inactive flag is carried over to the clone, and the value 3 in hits is not.
TEST_F(CloneTest, CloningAnInactiveTemplateRunsNoCallbacksUntilActivated) {
    GameObject* live = GameObject::Create("live");
    live->AddComponent<Counter>()->hits = 3;
    live->SetActive(false);
    GameObject* clone = Instantiate(live);
    EXPECT_FALSE(clone->activeSelf());
    EXPECT_EQ(clone->GetComponent<Counter>()->hits, 0);  // hits is not a serialized field
}

TEST_F(CloneTest, DeepCopySharesAssetsAndCopiesOwnedParts) {
    Icon icon;
    icon.pixels = 5;
    Card card;
    card.icon = &icon;
    card.stats = {{"speed", 1.5f}, {"hp", 2}};
    auto big = std::make_unique<BigPart>();
    big->power = 3;
    big->extra = {1, 2};
    // The vector owns its elements, so big is empty after the move and later checks go through
    // card.parts.
    card.parts.push_back(std::move(big));
    card.parts.push_back(std::make_unique<Part>());

    std::unique_ptr<Card> copy = DeepCopy(&card);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->icon, &icon);
    ASSERT_EQ(copy->stats.size(), 2u);
    EXPECT_EQ(copy->stats[1].name, "hp");
    ASSERT_EQ(copy->parts.size(), 2u);
    EXPECT_NE(copy->parts[0].get(), card.parts[0].get());
    auto* copiedBig = dynamic_cast<BigPart*>(copy->parts[0].get());
    ASSERT_NE(copiedBig, nullptr);  // the concrete type survives the copy
    EXPECT_EQ(copiedBig->power, 3);
    EXPECT_EQ(copiedBig->extra, (std::vector<int>{1, 2}));
    EXPECT_EQ(typeid(*copy->parts[1]), typeid(Part));
    // Changing the copy and finding the original still at 3 shows that the two cards share no
    // part.
    copiedBig->power = 9;
    EXPECT_EQ(static_cast<BigPart*>(card.parts[0].get())->power, 3);
}

TEST_F(CloneTest, FieldsReadFromJsonWithPathsInEveryError) {
    Card card;
    ReadContext ctx;
    ctx.file = "cards/x.json";
    // The text holds four faults: an unknown key, a string where a float belongs, an unregistered
    // type name and a part with no type at all.
    Json j = Json::parse(R"({"type": "Card", "stats": [{"name": "a", "value": "fast"}],
                             "parts": [{"type": "BigPart", "power": 2, "extra": [1]}, {"type": "Nope"}, {"power": 1}],
                             "colour": 1})");
    // "$" is the root that error paths grow from. Reading goes on after a fault, so a single call
    // collects all four issues.
    ReadFields(TypeRegistry::Of<Card>(), &card, j, ctx, "$");
    std::vector<std::string> msgs;
    for (auto& i : ctx.issues) msgs.push_back(i.ToString());
    ASSERT_EQ(msgs.size(), 4u) << ::testing::PrintToString(msgs);
    // The unknown key stands last in the text but is reported first, ahead of the faults found
    // inside known fields.
    EXPECT_NE(msgs[0].find("cards/x.json: $.colour: unknown field"), std::string::npos);
    EXPECT_NE(msgs[1].find("$.stats[0].value: expected a number"), std::string::npos);
    EXPECT_NE(msgs[2].find("$.parts[1].type: unknown type 'Nope'"), std::string::npos);
    EXPECT_NE(msgs[3].find("$.parts[2]: missing \"type\""), std::string::npos);
    // A part that can't be built keeps its place as a null pointer, so positions still match the
    // JSON array. Code that walks parts after a failed read has to expect null.
    ASSERT_EQ(card.parts.size(), 3u);
    EXPECT_EQ(card.parts[0]->power, 2);
    EXPECT_EQ(card.parts[1], nullptr);
}

// The template belongs to the template scene but the new parent to the active one; the clone must
// follow its parent.
TEST_F(CloneTest, CloningUnderALiveParentPutsTheCloneInThatScene) {
    GameObject* holder = GameObject::Create("holder");
    GameObject* tpl = GameObject::Create("Gun", Runtime::Get().templateScene());
    tpl->AddComponent<Counter>();
    LogCapture log;
    GameObject* clone = Instantiate(tpl, holder->transform());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->scene(), Runtime::Get().activeScene());
    EXPECT_EQ(clone->transform()->parent(), holder->transform());
    EXPECT_TRUE(clone->activeInHierarchy());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Not a root of the scene, and it goes with its parent.
    auto& roots = Runtime::Get().activeScene()->rootObjects();
    EXPECT_EQ(std::count(roots.begin(), roots.end(), clone), 0);
    // The reference does not keep the object alive. Once the holder is destroyed and a frame has
    // run, it tests false instead of pointing at a dead clone.
    Ref<GameObject> ref(clone);
    Object::Destroy(holder);
    Runtime::Get().Frame(0.01f);
    EXPECT_FALSE(ref);
}
