#include "core/NotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace kelvane {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Object;
using Handler = NotificationCenter::Handler;

// Records each call as "<observer>:<sender name>".
struct Observer {
    std::string label;
    // Points at the fixture's list, so calls to different observers end up in one sequence.
    std::vector<std::string>* calls = nullptr;
    // Runs after the call is recorded, so an observer's own entry comes before anything its side
    // effect triggers.
    std::function<void()> sideEffect;

    void OnNote(Object* sender, NotificationArg) {
        calls->push_back(label + ":" + (sender ? sender->name : "null"));
        if (sideEffect) sideEffect();
    }
    // Each call builds a new handler from the same object and method, and removal matches on
    // those. The handler holds this observer's address, so the observer must stay in place while
    // it is registered.
    Handler handler() { return Handler(this, &Observer::OnNote); }
};

class NotificationCenterTest : public ::testing::Test {
protected:
    NotificationCenterTest() {
        a.name = "A";
        b.name = "B";
    }
    // The side effect starts empty. Tests assign it afterwards, because their lambdas refer to
    // observers that have to exist first.
    Observer Make(const std::string& label) { return Observer{label, &calls, {}}; }

    // Each test gets its own center, so registrations can't leak from one test to another.
    NotificationCenter center;
    Object a, b;
    std::vector<std::string> calls;
};

TEST_F(NotificationCenterTest, DuplicateRegistrationIsCalledTwiceAndOneRemovalLeavesOne) {
    Observer o = Make("o");
    center.AddObserver(o.handler(), "Note", &a);
    // Registrations aren't merged: the same handler twice means two entries, and a removal takes
    // away just one.
    center.AddObserver(o.handler(), "Note", &a);
    center.PostNotification("Note", &a);
    EXPECT_EQ(calls, (std::vector<std::string>{"o:A", "o:A"}));

    calls.clear();
    center.RemoveObserver(o.handler(), "Note", &a);  // a fresh handler value finds the registration
    center.PostNotification("Note", &a);
    EXPECT_EQ(calls, (std::vector<std::string>{"o:A"}));
}

TEST_F(NotificationCenterTest, SenderObserversRunBeforeAnySenderObservers) {
    // The two kinds are registered alternately. The expected order therefore shows that the
    // sender's own observers go first, and that registration order counts only within each group.
    Observer any1 = Make("any1"), onlyA = Make("onlyA"), any2 = Make("any2"), onlyB = Make("onlyB");
    center.AddObserver(any1.handler(), "Note");
    center.AddObserver(onlyA.handler(), "Note", &a);
    // An explicit null sender means the same as leaving it out, as for any1.
    center.AddObserver(any2.handler(), "Note", nullptr);
    center.AddObserver(onlyB.handler(), "Note", &b);

    struct Case {
        Object* sender;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {&a, {"onlyA:A", "any1:A", "any2:A"}},
        {&b, {"onlyB:B", "any1:B", "any2:B"}},
        {nullptr, {"any1:null", "any2:null"}},  // no sender: any-sender observers only, given null
    };
    for (const Case& c : cases) {
        calls.clear();
        center.PostNotification("Note", c.sender);
        EXPECT_EQ(calls, c.expected) << "posted by " << (c.sender ? c.sender->name : "null");
    }
    calls.clear();
    center.PostNotification("Note");
    EXPECT_EQ(calls, (std::vector<std::string>{"any1:null", "any2:null"}));
}

TEST_F(NotificationCenterTest, ArgumentReachesObserversUnchanged) {
    int damage = 7;
    int seen = 0;
    struct Reader {
        int* seen;
        void On(Object*, NotificationArg arg) {
            if (int* v = arg.As<int>()) *seen = *v;
            // If the argument also passed as a float, this would replace the 7 with -1 and the
            // check would fail.
            if (arg.As<float>()) *seen = -1;  // a boxed int is not a float
        }
    } reader{&seen};
    center.AddObserver(Handler(&reader, &Reader::On), "Hit");
    center.PostNotification("Hit", &a, &damage);
    EXPECT_EQ(seen, 7);
}

TEST_F(NotificationCenterTest, HandlersRemovedDuringAPostStillRunInThatPostOnly) {
    Observer first = Make("first"), second = Make("second"), third = Make("third");
    // The post delivers to the observers present when it began. "third" is removed before its turn
    // and is still called once, so an observer must remain usable until the running post has
    // ended.
    first.sideEffect = [&] {
        center.RemoveObserver(first.handler(), "Note");
        center.RemoveObserver(third.handler(), "Note");
    };
    center.AddObserver(first.handler(), "Note");
    center.AddObserver(second.handler(), "Note");
    center.AddObserver(third.handler(), "Note");

    center.PostNotification("Note", &a);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:A", "second:A", "third:A"}));
    calls.clear();
    center.PostNotification("Note", &a);
    EXPECT_EQ(calls, (std::vector<std::string>{"second:A"}));
}

TEST_F(NotificationCenterTest, HandlersAddedDuringAPostRunFromTheNextPost) {
    Observer adder = Make("adder"), late = Make("late"), lateForA = Make("lateForA");
    bool added = false;
    adder.sideEffect = [&] {
        // The second post calls this observer again. Without the guard it would register both late
        // observers a second time.
        if (added) return;
        added = true;
        center.AddObserver(late.handler(), "Note");
        center.AddObserver(lateForA.handler(), "Note", &a);
    };
    center.AddObserver(adder.handler(), "Note");

    center.PostNotification("Note", &a);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder:A"}));
    calls.clear();
    center.PostNotification("Note", &a);
    // lateForA was added last but comes first, since it is bound to the sender. The other two
    // follow in the order they were added.
    EXPECT_EQ(calls, (std::vector<std::string>{"lateForA:A", "adder:A", "late:A"}));
}

TEST_F(NotificationCenterTest, NestedPostsAreDeliveredDepthFirst) {
    Observer outer1 = Make("outer1"), outer2 = Make("outer2"), inner = Make("inner");
    // The inner post is delivered in full before this callback returns, so "inner" is recorded
    // ahead of "outer2".
    outer1.sideEffect = [&] { center.PostNotification("Inner", &b); };
    center.AddObserver(outer1.handler(), "Outer");
    center.AddObserver(outer2.handler(), "Outer");
    center.AddObserver(inner.handler(), "Inner");

    center.PostNotification("Outer", &a);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer1:A", "inner:B", "outer2:A"}));
}

TEST_F(NotificationCenterTest, ChangesAfterANestedPostOfTheSameNameStillSpareTheOuterWalk) {
    // The inner post ends before the outer one; the list must still count as walked, or the
    // removal below would shift the outer walk past "second".
    Observer first = Make("first"), second = Make("second"), added = Make("added");
    int depth = 0;
    first.sideEffect = [&] {
        // "first" is called again by its own nested post. Only the outermost call goes on; without
        // this check the posts would nest without end.
        if (depth++ > 0) return;
        center.PostNotification("Note", &b);
        center.RemoveObserver(first.handler(), "Note");
        center.AddObserver(added.handler(), "Note");
    };
    center.AddObserver(first.handler(), "Note");
    center.AddObserver(second.handler(), "Note");

    center.PostNotification("Note", &a);
    // The outer post records first:A, the nested one first:B and second:B. Then "first" is removed
    // and "added" registered, and the outer post still goes on to second:A without calling
    // "added".
    EXPECT_EQ(calls, (std::vector<std::string>{"first:A", "first:B", "second:B", "second:A"}));
    calls.clear();
    center.PostNotification("Note", &a);
    EXPECT_EQ(calls, (std::vector<std::string>{"second:A", "added:A"}));
}

TEST_F(NotificationCenterTest, BadCallsAreLoggedAndIgnored) {
    Observer o = Make("o");
    // A default-constructed handler has no target, which is what the center treats as null.
    const Handler none;
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string message;
    };
    const Case cases[] = {
        {"post unnamed", [&] { center.PostNotification("", &a); }, "A notification name is required"},
        {"observe unnamed", [&] { center.AddObserver(o.handler(), "", &a); }, "Can't observe an unnamed notification"},
        {"remove unnamed", [&] { center.RemoveObserver(o.handler(), ""); },
         "A notification name is required to stop observation"},
        {"add null", [&] { center.AddObserver(none, "Note"); },
         "Can't add a null event handler for notification, Note"},
        {"remove null", [&] { center.RemoveObserver(none, "Note", &a); },
         "Can't remove a null event handler for notification, Note"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the error count below to that one call.
        LogCapture log;
        c.call();
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.what;
        // Exactly one error shows that a rejected call stops at the first failed check.
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.what;
    }
    EXPECT_EQ(center.NameCount(), 0u);  // nothing was registered by the rejected calls
}

TEST_F(NotificationCenterTest, RemovingWhatWasNeverAddedAndPostingUnobservedNamesIsSilent) {
    Observer o = Make("o"), other = Make("other");
    center.AddObserver(o.handler(), "Note", &a);
    LogCapture log;
    center.RemoveObserver(other.handler(), "Note", &a);  // not in the list
    center.RemoveObserver(o.handler(), "Note", &b);      // no list for that sender
    center.RemoveObserver(o.handler(), "Nobody");        // no such name
    center.PostNotification("Nobody", &a);
    EXPECT_TRUE(log.entries().empty());
    // The failed removals must have left the one real registration alone.
    center.PostNotification("Note", &a);
    EXPECT_EQ(calls, (std::vector<std::string>{"o:A"}));
}

TEST_F(NotificationCenterTest, EmptyEntriesStayUntilClean) {
    Observer o = Make("o"), kept = Make("kept");
    // After the three removals, "Gone" has two empty entries, one for sender a and one for any
    // sender. "Kept" has a live entry for a and an empty one for b.
    center.AddObserver(o.handler(), "Gone", &a);
    center.AddObserver(o.handler(), "Gone");
    center.AddObserver(kept.handler(), "Kept", &a);
    center.AddObserver(o.handler(), "Kept", &b);
    center.RemoveObserver(o.handler(), "Gone", &a);
    center.RemoveObserver(o.handler(), "Gone");
    center.RemoveObserver(o.handler(), "Kept", &b);

    EXPECT_EQ(center.NameCount(), 2u);
    // Empty entries still count, so removing observers alone doesn't lower these numbers.
    EXPECT_EQ(center.SenderCount("Gone"), 2u);
    center.PostNotification("Gone", &a);
    EXPECT_TRUE(calls.empty());

    // Clean drops empty sender entries and then names with none left: "Gone" disappears, and
    // "Kept" goes from two senders to one.
    center.Clean();
    EXPECT_EQ(center.NameCount(), 1u);
    EXPECT_EQ(center.SenderCount("Gone"), 0u);
    EXPECT_EQ(center.SenderCount("Kept"), 1u);
    center.PostNotification("Kept", &a);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept:A"}));
}

TEST_F(NotificationCenterTest, CleanDuringAPostKeepsTheWalkGoing) {
    Observer cleaner = Make("cleaner"), after = Make("after");
    // This empties the very list being delivered and then has Clean discard it. The post must
    // still finish and move on to the any-sender observers.
    cleaner.sideEffect = [&] {
        center.RemoveObserver(cleaner.handler(), "Note", &a);
        center.Clean();
    };
    center.AddObserver(cleaner.handler(), "Note", &a);
    center.AddObserver(after.handler(), "Note");
    center.PostNotification("Note", &a);
    EXPECT_EQ(calls, (std::vector<std::string>{"cleaner:A", "after:A"}));
}

// --- observers registered through a subscription ---

using engine::Subscription;

// The labels called by one post of the name, in order.
std::string Posted(NotificationCenter& center, std::vector<std::string>& calls, const std::string& name, Object* sender) {
    calls.clear();
    center.PostNotification(name, sender);
    std::string out;
    for (const auto& c : calls) out += c.substr(0, c.find(':'));
    return out;
}

TEST_F(NotificationCenterTest, EndingASubscriptionRemovesOnlyItsOwnRegistration) {
    enum class Ending { Reset, Destroyed, Replaced };
    for (Ending how : {Ending::Reset, Ending::Destroyed, Ending::Replaced}) {
        SCOPED_TRACE(static_cast<int>(how));
        Observer x = Make("x"), other = Make("o");
        // The same handler registered plainly beside it stays.
        center.AddObserver(x.handler(), "Note", &a);
        auto sub = std::make_unique<Subscription>(center.Observe(x.handler(), "Note", &a));
        center.AddObserver(other.handler(), "Note", &a);
        EXPECT_EQ(Posted(center, calls, "Note", &a), "xxo");

        if (how == Ending::Reset) sub->Reset();
        if (how == Ending::Destroyed) sub.reset();
        if (how == Ending::Replaced) *sub = center.Observe(other.handler(), "Other");
        EXPECT_EQ(Posted(center, calls, "Note", &a), "xo");
        EXPECT_EQ(Posted(center, calls, "Other", nullptr), how == Ending::Replaced ? "o" : "");

        center.RemoveObserver(x.handler(), "Note", &a);
        center.RemoveObserver(other.handler(), "Note", &a);
        sub.reset();
        center.Clean();
        EXPECT_EQ(center.NameCount(), 0u);
    }
}

TEST_F(NotificationCenterTest, ARemovalByHandlerEndsTheSubscriptionItFinds) {
    Observer x = Make("x");
    Subscription sub = center.Observe(x.handler(), "Note");
    EXPECT_TRUE(sub.Active());
    EXPECT_EQ(center.ObserverCount("Note"), 1u);
    center.RemoveObserver(x.handler(), "Note");
    EXPECT_FALSE(sub.Active());
    EXPECT_EQ(center.ObserverCount("Note"), 0u);
    sub.Reset();  // nothing left to remove
}

TEST_F(NotificationCenterTest, SubscriptionsEndedDuringAPostFollowTheBusRules) {
    // A reset is a removal: the walk in progress still calls it. A destroyed
    // subscription's owner is going away, so that walk skips it too.
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "reset");
        Observer first = Make("f"), later = Make("l");
        auto laterSub = std::make_unique<Subscription>();
        first.sideEffect = [&] {
            if (destroy)
                laterSub.reset();
            else if (laterSub)
                laterSub->Reset();
        };
        Subscription firstSub = center.Observe(first.handler(), "Note");
        *laterSub = center.Observe(later.handler(), "Note");
        EXPECT_EQ(Posted(center, calls, "Note", &a), destroy ? "f" : "fl");
        EXPECT_EQ(Posted(center, calls, "Note", &a), "f");
    }
}

TEST_F(NotificationCenterTest, AnObserverThatEndsItsOwnSubscriptionIsNotCalledAgain) {
    Observer self = Make("s");
    Subscription sub;
    self.sideEffect = [&] { sub.Reset(); };
    sub = center.Observe(self.handler(), "Note");
    EXPECT_EQ(Posted(center, calls, "Note", &a), "s");
    EXPECT_EQ(Posted(center, calls, "Note", &a), "");
}

TEST_F(NotificationCenterTest, ACenterThatDiesFirstLeavesItsSubscriptionsHarmless) {
    Observer x = Make("x");
    Subscription sub;
    {
        NotificationCenter local;
        sub = local.Observe(x.handler(), "Note");
        EXPECT_TRUE(sub.Active());
    }
    EXPECT_FALSE(sub.Active());
    sub.Reset();  // under the sanitizers a dangling access would show here
}

// A reset drops every registration while the owners of subscriptions may live on (an
// autoplay run across a scene's end); ending those later touches nothing freed.
TEST_F(NotificationCenterTest, SubscriptionsHeldAcrossRemoveAllEndHarmlessly) {
    Observer x = Make("x"), y = Make("y");
    Subscription kept = center.Observe(x.handler(), "Note");
    center.RemoveAllObservers();
    EXPECT_FALSE(kept.Active());
    EXPECT_EQ(Posted(center, calls, "Note", &a), "");
    Subscription fresh = center.Observe(y.handler(), "Note");
    kept.Reset();  // under the sanitizers a dangling access would show here
    EXPECT_TRUE(fresh.Active());
    EXPECT_EQ(Posted(center, calls, "Note", &a), "y") << "ending the old one leaves the new one";
}

TEST_F(NotificationCenterTest, ARejectedObservationIsLoggedAndHoldsNothing) {
    LogCapture log;
    Observer x = Make("x");
    Subscription unnamed = center.Observe(x.handler(), "");
    Subscription unbound = center.Observe(Handler(), "Note");
    EXPECT_FALSE(unnamed.Active());
    EXPECT_FALSE(unbound.Active());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't observe an unnamed notification"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't add a null event handler for notification, Note"));
    EXPECT_EQ(Posted(center, calls, "Note", &a), "");
}

}  // namespace
}  // namespace kelvane
