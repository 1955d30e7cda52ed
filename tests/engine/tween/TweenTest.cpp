// Tweens driven by the runtime's frames: end values, callbacks, loops, time scale, ids.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTargets.h"

using namespace engine;

namespace {

// Drives tweens through the shared Runtime frame by frame and checks the values they write, their
// callbacks and whether their ids stay live. Tinted and Boxy are bare components for tweens to act
// on: a tween reads and writes them through the target interfaces, and the tests read the public
// fields back. A test builds objects, starts tweens, steps time with Run, Frame or StepFrames,
// then compares. Runtime is a singleton, so the fixture resets it before and after each test;
// checks that the tween count is 0 rely on that fresh start.
class Tinted : public Component, public ITweenColorTarget {
public:
    Color c{0.1f, 0.2f, 0.3f, 0.7f};
    Color GetTweenColor() const override { return c; }
    void SetTweenColor(const Color& v) override { c = v; }
};

// Holds position and size as two separate fields, so an anchored move and a size tween can run on
// the same component at once without disturbing each other.
class Boxy : public Component, public ITweenRectTarget {
public:
    Vector2 pos{3, 4}, sz{100, 20};
    Vector2 GetTweenAnchoredPosition() const override { return pos; }
    void SetTweenAnchoredPosition(Vector2 p) override { pos = p; }
    Vector2 GetTweenSize() const override { return sz; }
    void SetTweenSize(Vector2 s) override { sz = s; }
};

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Get().Reset();
    }
    void TearDown() override {
        Runtime::Get().Reset();
    }
    // Turns seconds into a whole number of frames by rounding. A bare cast would cut a float
    // quotient such as 2.9999 (0.05 s at 1/60) to 2 frames; adding 0.5 first gives 3. The loop and
    // delay tests depend on these counts.
    static void Run(float seconds, float dt = 1.0f / 60.0f) {
        Runtime::Get().StepFrames(static_cast<int>(seconds / dt + 0.5f), dt);
    }
};

}  // namespace

// Runs nine tweens side by side, each with its own output, and compares with exact equality: the
// last write has to be the requested end value itself, not an interpolated one that comes close.
TEST_F(TweenTest, EachKindEndsExactlyOnItsValueAndCompletesOnce) {
    GameObject* go = GameObject::Create("target");
    go->transform()->SetPosition({3.0f, -7.7f, 0.0f});
    auto* tint = go->AddComponent<Tinted>();
    auto* box = go->AddComponent<Boxy>();
    float lastFloat = -1;
    Vector2 lastV2;
    Color lastColor;

    struct Case {
        const char* name;
        TweenDescr descr;
    };
    // Awkward durations and frame steps so that no frame lands on the end by luck, and
    // values for which start + (end - start) * 1 is not the end in floats.
    std::vector<Case> cases = {
        {"move", Tween::move(go, {0.3f, 0.1f, 0.0f}, 0.37f).setEase(Ease::OutBack)},
        {"scale", Tween::scale(go, {1.3f, 0.7f, 1.0f}, 0.41f).setEase(Ease::InOutElastic)},
        {"rotate", Tween::rotate(go, 33.3f, 0.29f).setEase("easeOutBounce")},
        {"color", Tween::color(tint, Color{0.9f, 0.3f, 0.7f, 0.35f}, 0.33f).setEase(Ease::InExpo)},
        {"anchored", Tween::moveAnchored(box, {-12.3f, 45.6f}, 0.23f).setEase(Ease::InOutCirc)},
        {"size", Tween::size(go, {77.7f, 50.0f}, 0.5f).setEase(Ease::OutBack)},
        {"value", Tween::value(0.3f, 0.1f, 0.31f, [&](float v) { lastFloat = v; }).setEase(Ease::InOutSine)},
        {"value2", Tween::value(Vector2{1, 1}, Vector2{0.2f, 0.35f}, 0.19f, [&](Vector2 v) { lastV2 = v; })},
        {"valueColor", Tween::value(Color::black(), Color{0.2f, 0.4f, 0.6f, 0.8f}, 0.27f, [&](Color c) { lastColor = c; })},
    };
    std::vector<int> completions(cases.size(), 0);
    for (size_t i = 0; i < cases.size(); ++i) {
        // An id of 0 marks a tween that was not started, so the test stops here rather than
        // waiting for a completion that cannot come.
        ASSERT_NE(cases[i].descr.id, 0) << cases[i].name;
        // The index is captured by value, since the loop variable is gone when the callback runs.
        // The vector is captured by reference and already has its full size, so its elements stay
        // put.
        cases[i].descr.setOnComplete([&completions, i] { ++completions[i]; });
    }
    // 40 frames of 1/70 s make about 0.57 s, past the longest duration of 0.5 s, with a few frames
    // to spare in which a repeated completion would show up.
    Runtime::Get().StepFrames(40, 1.0f / 70.0f);

    EXPECT_EQ(go->transform()->position(), (Vector3{0.3f, 0.1f, 0.0f}));
    EXPECT_EQ(go->transform()->localScale(), (Vector3{1.3f, 0.7f, 1.0f}));
    EXPECT_EQ(go->transform()->localRotation(), 33.3f);
    EXPECT_EQ(tint->c, (Color{0.9f, 0.3f, 0.7f, 0.35f}));
    EXPECT_EQ(box->pos, (Vector2{-12.3f, 45.6f}));
    // The size tween was given the GameObject, not the component, so this also shows that the
    // target is looked up among the object's components.
    EXPECT_EQ(box->sz, (Vector2{77.7f, 50.0f}));
    EXPECT_EQ(lastFloat, 0.1f);
    EXPECT_EQ(lastV2, (Vector2{0.2f, 0.35f}));
    EXPECT_EQ(lastColor, (Color{0.2f, 0.4f, 0.6f, 0.8f}));
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(completions[i], 1) << cases[i].name;
        EXPECT_FALSE(Tween::isTweening(cases[i].descr.id)) << cases[i].name;
    }
    EXPECT_EQ(Tween::count(), 0);
}

TEST_F(TweenTest, AlphaChangesOnlyAlphaAndStartsFromTheValueAtStartTime) {
    GameObject* go = GameObject::Create("fader");
    auto* tint = go->AddComponent<Tinted>();
    // The tween is live from 0.1 s to 0.3 s. The three runs below stop at 0.05 s (in the delay),
    // 0.15 s (a quarter of the way) and 0.35 s (finished).
    Tween::alpha(go, 0.0f, 0.2f).setDelay(0.1f);
    Run(0.05f);
    tint->c.a = 0.5f;  // changed during the delay: the tween must start from here
    Run(0.1f);
    EXPECT_GT(tint->c.a, 0.0f);
    // Tells the two possible start values apart: on a linear ease, a quarter of the way from the
    // original 0.7 would still be 0.525, above this limit, while from 0.5 it is 0.375.
    EXPECT_LT(tint->c.a, 0.5f);
    Run(0.2f);
    EXPECT_EQ(tint->c, (Color{0.1f, 0.2f, 0.3f, 0.0f}));
}

TEST_F(TweenTest, RealTimeTweenRunsAtTimeScaleZeroWhileScaledOneWaits) {
    GameObject* a = GameObject::Create("menu");
    GameObject* b = GameObject::Create("world");
    bool realDone = false, scaledDone = false;
    Tween::moveLocal(a, {0, 5, 0}, 0.5f).setIgnoreTimeScale(true).setOnComplete([&] { realDone = true; });
    Tween::moveLocal(b, {0, 5, 0}, 0.5f).setOnComplete([&] { scaledDone = true; });
    // Set after both tweens exist, so they differ in nothing but the ignore flag. The run that
    // follows lasts twice their duration in real time.
    Time::timeScale = 0.0f;
    Run(1.0f);
    EXPECT_TRUE(realDone);
    EXPECT_EQ(a->transform()->localPosition(), (Vector3{0, 5, 0}));
    EXPECT_FALSE(scaledDone);
    EXPECT_EQ(b->transform()->localPosition(), (Vector3{0, 0, 0}));
    Time::timeScale = 1.0f;
    // The paused second counted for nothing on the scaled tween, so it still needs its full 0.5 s;
    // 0.6 s covers that.
    Run(0.6f);
    EXPECT_TRUE(scaledDone);
}

TEST_F(TweenTest, CancelByIdStopsOnlyThatTweenAndSkipsItsCallback) {
    GameObject* go = GameObject::Create("two");
    int moveDone = 0, scaleDone = 0;
    int moveId = Tween::moveLocal(go, {10, 0, 0}, 0.5f).setOnComplete([&] { ++moveDone; }).id;
    int scaleId = Tween::scale(go, {2, 2, 1}, 0.5f).setOnComplete([&] { ++scaleDone; }).id;
    ASSERT_NE(moveId, scaleId);
    // Stops both tweens halfway, so the cancelled move leaves an x between start and end, which
    // must then stay frozen while the scale goes on to finish.
    Run(0.25f);
    float xAtCancel = go->transform()->localPosition().x;
    EXPECT_TRUE(Tween::cancel(moveId));
    EXPECT_FALSE(Tween::isTweening(moveId));
    EXPECT_TRUE(Tween::isTweening(scaleId));
    EXPECT_FALSE(Tween::cancel(moveId));  // a second cancel finds nothing
    Run(0.5f);
    EXPECT_EQ(go->transform()->localPosition().x, xAtCancel);
    EXPECT_EQ(go->transform()->localScale(), (Vector3{2, 2, 1}));
    EXPECT_EQ(moveDone, 0);
    EXPECT_EQ(scaleDone, 1);
}

TEST_F(TweenTest, StaleIdsNeverReachTheTweensThatReuseTheirSlots) {
    Tween::init(4);
    std::vector<int> old;
    // A null callback is accepted: the tween still takes a slot and gets an id. At 0.01 s these
    // four are over within the run below and free their slots.
    for (int i = 0; i < 4; ++i) old.push_back(Tween::value(0.0f, 1.0f, 0.01f, nullptr).id);
    Run(0.05f);
    std::vector<int> fresh;
    for (int i = 0; i < 4; ++i) fresh.push_back(Tween::value(0.0f, 1.0f, 1.0f, nullptr).id);
    for (int id : old) {
        EXPECT_FALSE(Tween::isTweening(id));
        EXPECT_FALSE(Tween::cancel(id));
    }
    // Checked after the attempts to cancel with old ids, so a stale id that matched a reused slot
    // would show here as a missing tween.
    for (int id : fresh) EXPECT_TRUE(Tween::isTweening(id));
}

TEST_F(TweenTest, CancelByObjectStopsItsTweensOnly) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* tint = a->AddComponent<Tinted>();
    Tween::moveLocal(a, {1, 0, 0}, 1.0f);
    Tween::alpha(tint, 0.0f, 1.0f);
    // A value tween has no target of its own; the last argument ties it to an object. That makes
    // it the third tween counted by the cancel below, next to the move on the object and the alpha
    // on its component.
    Tween::value(0.0f, 1.0f, 1.0f, [](float) {}, a);
    int other = Tween::moveLocal(b, {1, 0, 0}, 1.0f).id;
    EXPECT_TRUE(Tween::isTweening(a));
    EXPECT_EQ(Tween::cancel(a), 3);
    EXPECT_FALSE(Tween::isTweening(a));
    EXPECT_TRUE(Tween::isTweening(b));
    EXPECT_TRUE(Tween::isTweening(other));
}

TEST_F(TweenTest, LoopsCountPingPongAndForever) {
    GameObject* go = GameObject::Create("looper");
    struct Case {
        const char* name;
        int loops;
        bool pingPong;
        float runFor;
        bool expectDone;
        float expectX;  // where the tween leaves the object
    };
    // One leg takes 0.3 s. Three loops last 0.9 s, so 0.85 s falls short and 0.95 s is past the
    // end. A ping-pong loop is there and back, 0.6 s, and ends at x = 0; two of them need 1.2 s. A
    // loop count of -1 never ends. An expectX of -1 is a filler that is not read for unfinished
    // cases.
    const Case cases[] = {
        {"count 3, last leg", 3, false, 0.85f, false, -1},
        {"count 3, done", 3, false, 0.95f, true, 1.0f},
        {"ping-pong once", 1, true, 0.7f, true, 0.0f},
        {"ping-pong twice, midway", 2, true, 0.7f, false, -1},
        {"forever", -1, false, 5.0f, false, -1},
        {"ping-pong forever", -1, true, 5.0f, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        go->transform()->SetLocalPosition({0, 0, 0});
        int done = 0;
        TweenDescr d = Tween::moveLocal(go, {1, 0, 0}, 0.3f).setOnComplete([&] { ++done; });
        if (c.pingPong) d.setLoopPingPong(c.loops);
        else d.setLoopCount(c.loops);
        Run(c.runFor);
        EXPECT_EQ(done, c.expectDone ? 1 : 0);
        EXPECT_EQ(Tween::isTweening(d.id), !c.expectDone);
        if (c.expectDone) {
            EXPECT_EQ(go->transform()->localPosition().x, c.expectX);
        }
        // Ends the tweens that are still running. Their callback refers to this pass's local
        // counter, and a leftover move would also fight the next case over the same position.
        Tween::cancel(go);
    }
}

TEST_F(TweenTest, PingPongComesBackThroughTheMiddle) {
    GameObject* go = GameObject::Create("bob");
    // Axis 1 is y. Sample i is taken after i + 1 frames, so index 29 is 0.5 s. The middle sample
    // has a wider tolerance because the value moves fastest there, about 0.067 per frame on a
    // linear ease.
    Tween::moveLocalAxis(go, 1, 2.0f, 0.5f).setLoopPingPong();
    std::vector<float> ys;
    for (int i = 0; i < 60; ++i) {
        Runtime::Get().Frame(1.0f / 60.0f);
        ys.push_back(go->transform()->localPosition().y);
    }
    EXPECT_NEAR(ys[29], 2.0f, 0.01f);   // top at 0.5 s
    EXPECT_NEAR(ys[44], 1.0f, 0.1f);    // halfway down at 0.75 s
    EXPECT_NEAR(ys[59], 0.0f, 0.01f);   // back at 1 s
    EXPECT_EQ(go->transform()->localPosition().x, 0.0f);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenWithoutCallbacks) {
    GameObject* go = GameObject::Create("doomed");
    int done = 0, updates = 0;
    int id = Tween::scale(go, {3, 3, 1}, 1.0f).setOnComplete([&] { ++done; }).setOnUpdate([&](float) { ++updates; }).id;
    // This tween writes nothing to the object, yet being tied to it is enough to end it when the
    // object is destroyed.
    int valueId = Tween::value(0.0f, 1.0f, 1.0f, [&](float) { ++updates; }, go).id;
    Run(0.1f);
    Object::Destroy(go);
    Runtime::Get().Frame(1.0f / 60.0f);  // destroyed at the end of this frame
    // Taken after the destroying frame, since updates may still arrive during it; from here on the
    // count must not move.
    int updatesAtDeath = updates;
    Run(1.5f);
    EXPECT_FALSE(Tween::isTweening(id));
    EXPECT_FALSE(Tween::isTweening(valueId));
    EXPECT_EQ(done, 0);
    EXPECT_EQ(updates, updatesAtDeath);
}

TEST_F(TweenTest, CompletionCallbackMayChainAndCancelTweens) {
    GameObject* go = GameObject::Create("chain");
    int secondDone = 0;
    // Lasts 10 s, so it can be gone after half a second only because the callback cancelled it.
    int victim = Tween::scale(go, {5, 5, 1}, 10.0f).id;
    // Cancels one tween and starts another while the tween system is in the middle of finishing
    // this one. The two moves take 0.4 s together, within the 0.5 s run.
    Tween::moveLocal(go, {1, 0, 0}, 0.2f).setOnComplete([&] {
        Tween::cancel(victim);
        Tween::moveLocal(go, {1, 1, 0}, 0.2f).setOnComplete([&] { ++secondDone; });
    });
    Run(0.5f);
    EXPECT_EQ(go->transform()->localPosition(), (Vector3{1, 1, 0}));
    EXPECT_EQ(secondDone, 1);
    EXPECT_FALSE(Tween::isTweening(victim));
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndOnTheNextUpdate) {
    GameObject* go = GameObject::Create("snap");
    int done = 0;
    Tween::moveLocal(go, {4, 5, 6}, 0.0f).setOnComplete([&] { ++done; });
    // A single frame has to both write the end value and fire the completion.
    Runtime::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(go->transform()->localPosition(), (Vector3{4, 5, 6}));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, BadTargetsAreReportedAndGiveAnInertDescriptor) {
    LogCapture log;
    GameObject* bare = GameObject::Create("bare");
    TweenDescr d = Tween::alpha(bare, 0.0f, 1.0f);
    EXPECT_EQ(d.id, 0);
    // Chaining on a descriptor with id 0 must not create or change a tween; the count of 0 at the
    // end confirms it, so callers can chain without checking the id first.
    d.setEase(Ease::OutBack).setDelay(1).setOnComplete([] {});  // harmless
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "alpha"));
    EXPECT_EQ(Tween::moveLocal(nullptr, {1, 1, 1}, 1).id, 0);
    EXPECT_EQ(Tween::count(), 0);
}
