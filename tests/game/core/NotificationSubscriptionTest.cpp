// Observers registered through a subscription: it removes exactly its own registration
// when reset or destroyed, also in the middle of a post or after the center is gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/NotificationCenter.h"
#include "engine/core/Log.h"

namespace kelvane {
namespace {

using engine::Object;
using engine::Subscription;
using Handler = NotificationCenter::Handler;

// Records its label on each call and then runs an optional side effect, which lets a test end
// subscriptions from inside a post.
struct Observer {
    std::string label;
    std::vector<std::string>* calls = nullptr;
    std::function<void()> sideEffect;
    void OnNote(Object*, NotificationArg) {
        calls->push_back(label);
        if (sideEffect) sideEffect();
    }
    // The handler is bound to this object's address, so an observer must stay where it is while
    // registered. Building the handler anew still matches the earlier registration when it is
    // passed to RemoveObserver.
    Handler handler() { return Handler(this, &Observer::OnNote); }
};

class NotificationSubscriptionTest : public ::testing::Test {
protected:
    Observer Make(const std::string& label) { return Observer{label, &calls, {}}; }
    std::string Post(const std::string& name, Object* sender = nullptr) {
        // Emptied first, so the returned string holds this post's calls alone, in call order: a,
        // a, o gives "aao".
        calls.clear();
        center.PostNotification(name, sender);
        std::string out;
        for (const auto& c : calls) out += c;
        return out;
    }

    NotificationCenter center;
    Object sender;
    std::vector<std::string> calls;
};

TEST_F(NotificationSubscriptionTest, EndingASubscriptionRemovesOnlyItsOwnRegistration) {
    enum class Ending { Reset, Destroyed, Replaced };
    for (Ending how : {Ending::Reset, Ending::Destroyed, Ending::Replaced}) {
        SCOPED_TRACE(static_cast<int>(how));
        Observer a = Make("a"), other = Make("o");
        // The same handler registered plainly, before and after: both stay.
        center.AddObserver(a.handler(), "Note", &sender);
        auto sub = std::make_unique<Subscription>(center.Observe(a.handler(), "Note", &sender));
        center.AddObserver(other.handler(), "Note", &sender);
        EXPECT_EQ(Post("Note", &sender), "aao");

        if (how == Ending::Reset) sub->Reset();
        if (how == Ending::Destroyed) sub.reset();
        // The new registration is made under another name before the assignment ends the old one,
        // so "Other" reaches o while "Note" loses one a.
        if (how == Ending::Replaced) *sub = center.Observe(other.handler(), "Other");
        EXPECT_EQ(Post("Note", &sender), "ao");
        EXPECT_EQ(Post("Other"), how == Ending::Replaced ? "o" : "");

        center.RemoveObserver(a.handler(), "Note", &sender);
        center.RemoveObserver(other.handler(), "Note", &sender);
        sub.reset();
        // With the plain registrations and the subscription gone, cleaning must leave no name
        // behind; one that stayed would betray a leftover entry.
        center.Clean();
        EXPECT_EQ(center.NameCount(), 0u);
    }
}

TEST_F(NotificationSubscriptionTest, ARemovalByHandlerEndsTheSubscriptionItFinds) {
    Observer a = Make("a");
    Subscription sub = center.Observe(a.handler(), "Note");
    EXPECT_TRUE(sub.Active());
    center.RemoveObserver(a.handler(), "Note");
    EXPECT_FALSE(sub.Active());
    center.Clean();
    EXPECT_EQ(center.NameCount(), 0u);
    sub.Reset();  // nothing left to remove
}

TEST_F(NotificationSubscriptionTest, EndingsDuringAPostFollowTheBusRules) {
    // A reset is a removal: the walk in progress still calls it. A destroyed
    // subscription's owner is going away, so that walk skips it too.
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "reset");
        Observer first = Make("f"), later = Make("l");
        // Held by pointer so the side effect can destroy it in mid-post. The lambda captures the
        // pointer by reference and reads it only when the post runs, after the subscription has
        // been filled in.
        auto laterSub = std::make_unique<Subscription>();
        first.sideEffect = [&] {
            if (destroy)
                laterSub.reset();
            else if (laterSub)
                laterSub->Reset();
        };
        // Registered ahead of the later observer so that the side effect runs before the walk gets
        // to it.
        Subscription firstSub = center.Observe(first.handler(), "Note");
        *laterSub = center.Observe(later.handler(), "Note");
        EXPECT_EQ(Post("Note"), destroy ? "f" : "fl");
        // By the second post both endings look alike. The side effect runs again on a null pointer
        // or an already ended subscription and changes nothing.
        EXPECT_EQ(Post("Note"), "f");
    }
}

TEST_F(NotificationSubscriptionTest, AnObserverThatEndsItselfIsNotCalledAgain) {
    Observer self = Make("s");
    Subscription sub;
    self.sideEffect = [&] { sub.Reset(); };
    sub = center.Observe(self.handler(), "Note");
    EXPECT_EQ(Post("Note"), "s");
    EXPECT_EQ(Post("Note"), "");
}

TEST_F(NotificationSubscriptionTest, ACenterThatDiesFirstLeavesItsSubscriptionsHarmless) {
    Observer a = Make("a");
    Subscription sub;
    {
        // The inner block destroys the center while the subscription outside it is still held.
        NotificationCenter local;
        sub = local.Observe(a.handler(), "Note");
        EXPECT_TRUE(sub.Active());
    }
    EXPECT_FALSE(sub.Active());
    sub.Reset();  // under ASan a dangling access would show here
}

TEST_F(NotificationSubscriptionTest, ARejectedObservationIsLoggedAndHoldsNothing) {
    engine::LogCapture log;
    Observer a = Make("a");
    Subscription unnamed = center.Observe(a.handler(), "");
    // A default handler has no target to call, so it is refused even though the name is valid.
    Subscription unbound = center.Observe(Handler(), "Note");
    EXPECT_FALSE(unnamed.Active());
    EXPECT_FALSE(unbound.Active());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't observe an unnamed notification"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't add a null event handler for notification, Note"));
    EXPECT_EQ(Post("Note"), "");
}

}  // namespace
}  // namespace kelvane
