/*
 * Checks how listeners join and leave an Event, and what an Invoke already under way does when
 * they change. Subscribe returns a Subscription that owns one registration, and a Subscriptions
 * bag holds several; ending either removes just those listeners, and either may outlive the event.
 * Plain listeners added with AddListener stay when a subscription ends. The last group covers
 * persistentCalls, the calls stored in the event as data, which run before the code listeners and
 * depend on a live target object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Subscription.h"

using namespace engine;

namespace {

// Sums the invoked values; as the tests invoke with 1, hits equals the number of calls received.
struct Counter {
    int hits = 0;
    void Hit(int n) { hits += n; }
};

// How a subscription can end.
enum class Ending { Reset, Destroyed, Replaced, ClearedBag };

// Ends the subscription in the chosen way. Destroyed leaves sub null, Replaced leaves it active on
// other, and the remaining two leave it present but inactive, which is what the caller's final
// checks tell apart.
void End(Ending how, std::unique_ptr<Subscription>& sub, Event<int>& e, Counter& other) {
    switch (how) {
        case Ending::Reset: sub->Reset(); break;
        case Ending::Destroyed: sub.reset(); break;
        // Assigning over a live subscription ends the old registration before or as the new one
        // takes its place.
        case Ending::Replaced: *sub = e.Subscribe(&other, &Counter::Hit); break;
        case Ending::ClearedBag: {
            Subscriptions bag;
            bag += std::move(*sub);
            bag.Clear();
            break;
        }
    }
}

}  // namespace

TEST(SubscriptionTest, EndingASubscriptionRemovesExactlyItsListener) {
    for (Ending how : {Ending::Reset, Ending::Destroyed, Ending::Replaced, Ending::ClearedBag}) {
        SCOPED_TRACE(static_cast<int>(how));
        Event<int> e;
        Counter a, other;
        // The same receiver and method registered plainly too: an equal handler the
        // subscription must not take with it.
        e.AddListener(&a, &Counter::Hit);
        auto sub = std::make_unique<Subscription>(e.Subscribe(&a, &Counter::Hit));
        EXPECT_TRUE(sub->Active());
        e.Invoke(1);
        // The plain and the subscribed registration of the same handler both run.
        EXPECT_EQ(a.hits, 2);

        End(how, sub, e, other);
        e.Invoke(1);
        // Only the plain one is left: 2 + 1 = 3. Taking both away would leave 2, and taking none
        // would give 4.
        EXPECT_EQ(a.hits, 3);
        EXPECT_EQ(e.GetListenerCount(), how == Ending::Replaced ? 2 : 1);
        EXPECT_EQ(other.hits, how == Ending::Replaced ? 1 : 0);
        // Null after Ending::Destroyed.
        if (sub) {
            EXPECT_EQ(sub->Active(), how == Ending::Replaced);
        }
    }
}

TEST(SubscriptionTest, MovedSubscriptionsKeepTheirListenerAndEndOnce) {
    Event<int> e;
    Counter a;
    Subscriptions bag;
    {
        Subscription first = e.Subscribe(&a, &Counter::Hit);
        Subscription moved = std::move(first);
        // A moved-from subscription gives up its registration. Both locals die at the end of this
        // block, and neither may take the listener along.
        EXPECT_FALSE(first.Active());
        bag += std::move(moved);
    }
    for (int i = 0; i < 20; ++i) bag += e.Subscribe([](int) {});  // grows and moves the bag
    e.Invoke(1);
    // One hit means that moving the entries as the bag grew neither dropped nor doubled the
    // registration.
    EXPECT_EQ(a.hits, 1);
    EXPECT_EQ(e.GetListenerCount(), 21);
    bag.Clear();
    EXPECT_EQ(e.GetListenerCount(), 0);
    EXPECT_TRUE(bag.empty());
}

TEST(SubscriptionTest, AnEventThatDiesFirstLeavesItsSubscriptionsHarmless) {
    Counter a;
    Subscription kept;
    Subscriptions bag;
    {
        // Declared in an inner block so that it dies before kept and bag, which lie outside.
        Event<int> e;
        kept = e.Subscribe(&a, &Counter::Hit);
        bag += e.Subscribe(&a, &Counter::Hit);
        EXPECT_TRUE(kept.Active());
    }
    EXPECT_FALSE(kept.Active());
    kept.Reset();
    bag.Clear();  // nothing to reach: under ASan a dangling access would show here

    // A listener that destroys its own event, with other subscriptions still out.
    auto e = std::make_unique<Event<int>>();
    // The handler captures the pointer by reference and destroys the event in the middle of its
    // own Invoke.
    Subscription self = e->Subscribe([&](int) { e.reset(); });
    Subscription later = e->Subscribe(&a, &Counter::Hit);
    e->Invoke(1);
    // Destruction ends the running round, so the listener registered after the destroying one is
    // not reached.
    EXPECT_EQ(a.hits, 0);
    EXPECT_FALSE(later.Active());
}

TEST(SubscriptionTest, EndingsDuringAnInvokeFollowTheEventsRules) {
    // A reset is a removal: the running call still reaches the listener. A destroyed
    // subscription means its receiver is going away, so not even the running call does.
    struct Case {
        const char* name;
        bool destroy;
        int expectedThisTime;
    };
    for (const Case& c : {Case{"reset", false, 1}, Case{"destroyed", true, 0}}) {
        SCOPED_TRACE(c.name);
        Event<int> e;
        Counter later;
        // Created empty so the first handler can capture it, and filled only after that handler is
        // registered. This order makes the ending happen before the later listener's turn.
        auto laterSub = std::make_unique<Subscription>();
        Subscription first = e.Subscribe([&](int) {
            if (c.destroy)
                laterSub.reset();
            else
                laterSub->Reset();
        });
        *laterSub = e.Subscribe(&later, &Counter::Hit);
        e.Invoke(1);
        EXPECT_EQ(later.hits, c.expectedThisTime);
        e.Invoke(1);
        // The second Invoke adds nothing in either case; the two endings differ only within the
        // round in which they happen.
        EXPECT_EQ(later.hits, c.expectedThisTime);
        EXPECT_EQ(e.GetListenerCount(), 1);
    }
}

TEST(SubscriptionTest, AListenerThatEndsItselfIsNotCalledAgain) {
    Event<> e;
    int calls = 0;
    Subscription self;
    // Assigned in a second step because the handler refers to self, which must exist first.
    self = e.Subscribe([&] {
        ++calls;
        self.Reset();
    });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.GetListenerCount(), 0);
}

TEST(SubscriptionTest, ACopiedEventCarriesPlainListenersButNotSubscriptions) {
    Event<int> e;
    Counter plain, subscribed;
    e.AddListener(&plain, &Counter::Hit);
    Subscription sub = e.Subscribe(&subscribed, &Counter::Hit);
    Event<int> copy(e);
    copy.Invoke(1);
    // One hit on plain comes from the copy alone, as the original is never invoked here.
    EXPECT_EQ(plain.hits, 1);
    EXPECT_EQ(subscribed.hits, 0);
    sub.Reset();
    // The reset reaches only the original, which drops from two listeners to one; the copy had one
    // all along.
    EXPECT_EQ(copy.GetListenerCount(), 1);
    EXPECT_EQ(e.GetListenerCount(), 1);
}

namespace {

// A content call whose callable counts its own copies.
struct CountedCall {
    // Shared by all copies of the callable, so they add to a single tally wherever they end up.
    std::shared_ptr<int> copies;
    std::function<void()> body;
    CountedCall(std::shared_ptr<int> c, std::function<void()> b) : copies(std::move(c)), body(std::move(b)) {}
    // Declaring a copy constructor suppresses the implicit move constructor, so moving a
    // CountedCall lands here and is counted too.
    CountedCall(const CountedCall& o) : copies(o.copies), body(o.body) { ++*copies; }
    void operator()(Object*, const void*, const std::type_info*) const { body(); }
};

class PersistentCallTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Get().Reset(); }
    void TearDown() override { Runtime::Get().Reset(); }

    // Appends a call to the event's stored list, tied to target through its handle. If target is
    // destroyed before an Invoke, the body is skipped.
    void Bind(Event<int>& e, GameObject* target, std::function<void()> body) {
        PersistentCall call{target->handle(), "Run", {}};
        call.invoke = CountedCall(copies, std::move(body));
        e.persistentCalls.push_back(std::move(call));
    }
    std::shared_ptr<int> copies = std::make_shared<int>(0);
};

}  // namespace

TEST_F(PersistentCallTest, InvokingDoesNotCopyTheCalls) {
    GameObject* target = GameObject::Create("target");
    Event<int> e;
    int runs = 0;
    for (int i = 0; i < 3; ++i) Bind(e, target, [&] { ++runs; });
    // Taken after binding, since storing the callables makes copies of its own; only copies made
    // by Invoke matter.
    const int copiesBefore = *copies;
    for (int i = 0; i < 10; ++i) e.Invoke(i);
    // 3 calls * 10 invokes.
    EXPECT_EQ(runs, 30);
    EXPECT_EQ(*copies, copiesBefore);
}

TEST_F(PersistentCallTest, ACallThatEditsOrDestroysItsListRunsTheListAsItBegan) {
    GameObject* target = GameObject::Create("target");
    struct Case {
        const char* name;
        // Takes the owning pointer by reference, so an edit can change the event, overwrite it or
        // delete it.
        std::function<void(std::unique_ptr<Event<int>>&)> edit;
    };
    const Case cases[] = {
        {"adds calls", [&](auto& e) { for (int i = 0; i < 8; ++i) Bind(*e, target, [] {}); }},
        {"clears the list", [](auto& e) { e->persistentCalls.clear(); }},
        {"replaces the event", [](auto& e) { *e = Event<int>(); }},
        {"destroys the event", [](auto& e) { e.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = std::make_unique<Event<int>>();
        std::string order;
        bool edited = false;
        Counter listener;
        Subscription sub = e->Subscribe(&listener, &Counter::Hit);
        Bind(*e, target, [&] {
            order += 'a';
            if (!edited) {
                edited = true;
                c.edit(e);
            }
        });
        Bind(*e, target, [&] { order += 'b'; });
        e->Invoke(1);
        // b must still run after a has cleared the list or destroyed the event, and calls added by
        // a must wait for a later Invoke.
        EXPECT_EQ(order, "ab");
        // Code listeners run after the content calls, on the event as it stands then.
        const bool eventKept = e && e->GetListenerCount() > 0;
        // After adding calls or clearing the list the listener is still registered and gets its
        // hit. An event overwritten with an empty one, or gone, has no listener to reach.
        EXPECT_EQ(listener.hits, eventKept ? 1 : 0);
    }
}

TEST_F(PersistentCallTest, CallsOnADestroyedTargetAreSkipped) {
    GameObject* kept = GameObject::Create("kept");
    GameObject* gone = GameObject::Create("gone");
    Event<int> e;
    std::string order;
    Bind(e, gone, [&] { order += 'g'; });
    Bind(e, kept, [&] { order += 'k'; });
    // Takes effect at once, without a frame, so the handle is already empty when Invoke comes to
    // the call.
    Object::DestroyImmediate(gone);
    e.Invoke(1);
    // The dead target's call stands first in the list, so this also shows that skipping it does
    // not stop the calls behind it.
    EXPECT_EQ(order, "k");
}
