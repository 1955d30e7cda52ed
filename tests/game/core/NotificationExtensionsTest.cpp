/*
 * Checks the free functions that add and remove observers and post notifications on behalf of an
 * object, then a component that posts when it is disabled. Both tests hand a small recorder's
 * member function to the notification system, post, and read back how often it was called, by whom
 * and with what. The runtime is reset before and after each test, so each begins with a fresh
 * engine.
 */
#include "core/NotificationExtensions.h"

#include <gtest/gtest.h>

#include "core/NotificationOnDisable.h"
#include "engine/core/Runtime.h"

namespace kelvane {
namespace {

using engine::GameObject;
using engine::Object;

struct Seen {
    int calls = 0;
    Object* sender = nullptr;
    NotificationArg arg;
    void On(Object* s, NotificationArg a) {
        ++calls;
        sender = s;
        arg = a;
    }
};

class NotificationExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Get().Reset(); }
    void TearDown() override { engine::Runtime::Get().Reset(); }
};

TEST_F(NotificationExtensionsTest, ThePostingObjectIsTheSenderAndObservingIgnoresTheCaller) {
    Object poster, other, watcher;
    Seen fromAny, fromPoster;
    AddObserver(&watcher, NotificationHandler(&fromAny, &Seen::On), "Ext.Note");  // watcher is no filter
    AddObserver(&fromPoster, &Seen::On, "Ext.Note", &poster);

    int value = 3;
    PostNotification(&poster, "Ext.Note", &value);
    EXPECT_EQ(fromAny.calls, 1);
    EXPECT_EQ(fromAny.sender, &poster);
    ASSERT_NE(fromAny.arg.As<int>(), nullptr);
    EXPECT_EQ(*fromAny.arg.As<int>(), 3);
    EXPECT_EQ(fromPoster.calls, 1);

    PostNotification(&other, "Ext.Note");
    EXPECT_EQ(fromAny.calls, 2);
    EXPECT_EQ(fromAny.sender, &other);
    // A post without an argument replaces the 3 seen before with a null one.
    EXPECT_TRUE(fromAny.arg.IsNull());
    EXPECT_EQ(fromPoster.calls, 1);

    // Removal names the same handler, notification and sender filter as the registration did; the
    // counts below then stay at 2 and 1.
    RemoveObserver(&watcher, NotificationHandler(&fromAny, &Seen::On), "Ext.Note");
    RemoveObserver(&fromPoster, &Seen::On, "Ext.Note", &poster);
    PostNotification(&poster, "Ext.Note");
    EXPECT_EQ(fromAny.calls, 2);
    EXPECT_EQ(fromPoster.calls, 1);
}

TEST_F(NotificationExtensionsTest, NotificationOnDisablePostsItsObjectOnceItHasRun) {
    Seen seen;
    AddObserver(&seen, &Seen::On, "Ext.Gone");

    GameObject* early = GameObject::Create("early");
    early->AddComponent<NotificationOnDisable>()->notification = "Ext.Gone";
    early->SetActive(false);  // before its first frame: nothing
    EXPECT_EQ(seen.calls, 0);

    GameObject* late = GameObject::Create("late");
    auto* notifier = late->AddComponent<NotificationOnDisable>();
    notifier->notification = "Ext.Gone";
    // One frame has to pass first, since a component disabled before its first frame posts
    // nothing, as the early object showed.
    engine::Runtime::Get().StepFrames(1);
    late->SetActive(false);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.sender, notifier);
    EXPECT_EQ(seen.arg.As<GameObject>(), late);

    // Disabling just the component posts too.
    late->SetActive(true);
    notifier->SetEnabled(false);
    EXPECT_EQ(seen.calls, 2);

    RemoveObserver(&seen, &Seen::On, "Ext.Gone");
}

}  // namespace
}  // namespace kelvane
