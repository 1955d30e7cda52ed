// Routines and delayed invocations: waits, nesting, stopping on deactivation.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Each routine appends its own numbers to steps: 1 and 2, 3, 10 to 12, 20 to 23, 30, 40 to 42.
// When two run together, the vector still shows which one resumed and in what order, so keep the
// ranges apart when adding a routine.
class Host : public Behaviour {
public:
    std::vector<int> steps;
    Routine Scaled(float s) {
        steps.push_back(1);
        co_await WaitForSeconds(s);
        steps.push_back(2);
    }
    Routine Realtime(float s) {
        co_await WaitForSecondsRealtime(s);
        steps.push_back(3);
    }
    Routine Frames() {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame();
            steps.push_back(10 + i);
        }
    }
    Routine Inner() {
        steps.push_back(20);
        co_await WaitForSeconds(0.1f);
        steps.push_back(21);
    }
    // Awaiting Inner() suspends Outer until the child has finished, so 22 can only follow the
    // child's 21. The second call makes a fresh Inner routine, which logs 20 and 21 again.
    Routine Outer() {
        co_await Inner();
        steps.push_back(22);
        co_await Inner();
        steps.push_back(23);
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            steps.push_back(30);
        }
    }
    Routine DeactivatesSelf() {
        steps.push_back(40);
        gameObject()->SetActive(false);
        steps.push_back(41);  // runs on to the next wait, then stops
        co_await NextFrame();
        steps.push_back(42);
    }
};

class Routines : public ::testing::Test {
protected:
    // Runtime is one instance shared by the tests, so it is reset both before and after each of
    // them. That keeps one test's objects and pending routines from being stepped in the next.
    void SetUp() override {
        Runtime::Get().Reset();
        go = GameObject::Create("host");
        host = go->AddComponent<Host>();
    }
    void TearDown() override { Runtime::Get().Reset(); }
    GameObject* go = nullptr;
    Host* host = nullptr;
};

}  // namespace

TEST_F(Routines, RunsToFirstWaitAtOnceThenResumesAfterScaledTime) {
    host->StartCoroutine(host->Scaled(0.5f));
    EXPECT_EQ(host->steps, std::vector<int>{1});
    // 29 frames of 1/60 s make about 0.483 s, just short of the 0.5 s wait. Two more reach about
    // 0.517 s, which leaves a frame to spare, so rounding in the summed time cannot decide the
    // result.
    Runtime::Get().StepFrames(29, 1.0f / 60);
    EXPECT_EQ(host->steps, std::vector<int>{1});
    Runtime::Get().StepFrames(2, 1.0f / 60);
    EXPECT_EQ(host->steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(host->RunningCoroutineCount(), 0);
}

TEST_F(Routines, ScaledWaitsFreezeAtTimeScaleZeroWhileRealtimeWaitsGoOn) {
    host->StartCoroutine(host->Scaled(0.1f));
    host->StartCoroutine(host->Realtime(0.1f));
    Time::timeScale = 0;
    // 30 frames are 0.5 s of real time, well past the 0.1 s realtime wait, while scaled time
    // stands still. The scaled wait is kept and not dropped: ten frames at scale 1, about 0.167 s,
    // then finish it.
    Runtime::Get().StepFrames(30, 1.0f / 60);
    EXPECT_EQ(host->steps, (std::vector<int>{1, 3}));
    Time::timeScale = 1;
    Runtime::Get().StepFrames(10, 1.0f / 60);
    EXPECT_EQ(host->steps, (std::vector<int>{1, 3, 2}));
}

TEST_F(Routines, NextFrameResumesOncePerFrame) {
    host->StartCoroutine(host->Frames());
    Runtime::Get().Frame(0.01f);
    EXPECT_EQ(host->steps, std::vector<int>{10});
    // Only two resumptions are left after the first frame. The other three frames of the five must
    // add nothing, as the routine has ended.
    Runtime::Get().StepFrames(5, 0.01f);
    EXPECT_EQ(host->steps, (std::vector<int>{10, 11, 12}));
}

TEST_F(Routines, WaitUntilChecksFromTheNextFrame) {
    bool ready = false;
    // The host and the flag are parameters, not captures. A coroutine keeps its parameters in its
    // own frame, but captures stay in the lambda object, which the suspended body would still
    // need. The flag is a reference, so ready must outlive the routine.
    auto r = [](Host* h, bool& flag) -> Routine {
        co_await WaitUntil([&flag] { return flag; });
        h->steps.push_back(7);
    };
    host->StartCoroutine(r(host, ready));
    Runtime::Get().StepFrames(3, 0.01f);
    EXPECT_TRUE(host->steps.empty());
    ready = true;
    Runtime::Get().Frame(0.01f);
    EXPECT_EQ(host->steps, std::vector<int>{7});
}

TEST_F(Routines, NestedRoutinesRunToTheirEndBeforeTheParentGoesOn) {
    host->StartCoroutine(host->Outer());
    EXPECT_EQ(host->steps, std::vector<int>{20});
    // One second covers both 0.1 s waits. The second 20 comes straight after 22, since a child
    // starts running as soon as it is awaited.
    Runtime::Get().StepFrames(60, 1.0f / 60);
    EXPECT_EQ(host->steps, (std::vector<int>{20, 21, 22, 20, 21, 23}));
}

TEST_F(Routines, DeactivationStopsRoutinesForGood) {
    host->StartCoroutine(host->Forever());
    Runtime::Get().StepFrames(2, 0.01f);
    EXPECT_EQ(host->steps.size(), 2u);
    // No frame passes between the two calls, yet the routine is gone. Switching the object back on
    // does not revive it, so the count stays at 2.
    go->SetActive(false);
    go->SetActive(true);
    Runtime::Get().StepFrames(3, 0.01f);
    EXPECT_EQ(host->steps.size(), 2u);
}

TEST_F(Routines, DisablingTheComponentDoesNotStopItsRoutines) {
    host->StartCoroutine(host->Forever());
    host->SetEnabled(false);
    Runtime::Get().StepFrames(3, 0.01f);
    EXPECT_EQ(host->steps.size(), 3u);
}

TEST_F(Routines, ARoutineThatDeactivatesItsObjectStopsAtItsNextWait) {
    // The body runs up to its first wait inside this call, so 40, the deactivation and 41 are done
    // before any frame. The frames after it show that 42 is not reached.
    host->StartCoroutine(host->DeactivatesSelf());
    Runtime::Get().StepFrames(3, 0.01f);
    EXPECT_EQ(host->steps, (std::vector<int>{40, 41}));
}

TEST_F(Routines, StopCoroutineStopsOnlyThatOne) {
    uint64_t a = host->StartCoroutine(host->Forever());
    host->StartCoroutine(host->Frames());
    // Forever() is stopped before its first frame, so no 30 shows up among the steps of Frames().
    host->StopCoroutine(a);
    Runtime::Get().StepFrames(3, 0.01f);
    EXPECT_EQ(host->steps, (std::vector<int>{10, 11, 12}));
}

TEST_F(Routines, CannotStartOnAnInactiveObject) {
    LogCapture log;
    go->SetActive(false);
    // An id of 0 means that nothing was started. The refusal is logged as one error.
    EXPECT_EQ(host->StartCoroutine(host->Forever()), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(Routines, DestroyingTheOwnerEndsItsRoutines) {
    int ticks = 0;
    // The count lives in a local of the test, so it can still be read after the owner has been
    // destroyed.
    auto r = [](int& n) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++n;
        }
    };
    host->StartCoroutine(r(ticks));
    Runtime::Get().Frame(0.01f);
    EXPECT_EQ(ticks, 1);
    Object::Destroy(go);
    Runtime::Get().StepFrames(3, 0.01f);
    EXPECT_EQ(ticks, 2);  // resumed in the frame of the destroy, never after
}

TEST_F(Routines, InvokesSurviveDeactivationAndEndByCancelOrDestroy) {
    int calls = 0;
    host->Invoke([&] { ++calls; }, 0.1f);
    go->SetActive(false);
    // Ten frames are about 0.167 s, enough for the 0.1 s delay to run out while the object is
    // inactive. Routines would have been stopped here.
    Runtime::Get().StepFrames(10, 1.0f / 60);
    EXPECT_EQ(calls, 1);

    go->SetActive(true);
    host->Invoke([&] { ++calls; }, 0.1f, "ttl");
    EXPECT_TRUE(host->IsInvoking("ttl"));
    // Without a name, this cancels named invokes such as "ttl" too, and IsInvoking() without a
    // name asks about any of them.
    host->CancelInvoke();
    EXPECT_FALSE(host->IsInvoking());
    Runtime::Get().StepFrames(10, 1.0f / 60);
    EXPECT_EQ(calls, 1);

    host->InvokeRepeating([&] { ++calls; }, 0.0f, 0.1f);
    Object::Destroy(go);
    Runtime::Get().StepFrames(30, 1.0f / 60);
    EXPECT_EQ(calls, 2);  // the first repeat ran in the frame before the destroy took effect
}

TEST_F(Routines, InvokeRepeatingRunsOnScaledTime) {
    int calls = 0;
    host->InvokeRepeating([&] { ++calls; }, 0.5f, 0.25f, "tick");
    Runtime::Get().StepFrames(60, 1.0f / 60);  // t = 1.0: fires at 0.5, 0.75, 1.0
    EXPECT_EQ(calls, 3);
    Time::timeScale = 0;
    Runtime::Get().StepFrames(60, 1.0f / 60);
    EXPECT_EQ(calls, 3);
    Time::timeScale = 1;
    host->CancelInvoke("tick");
    // Scaled time moves on by another second here, in which a 0.25 s repeat would fire about four
    // more times. The unchanged count therefore comes from the cancel and not from frozen time.
    Runtime::Get().StepFrames(60, 1.0f / 60);
    EXPECT_EQ(calls, 3);
}
