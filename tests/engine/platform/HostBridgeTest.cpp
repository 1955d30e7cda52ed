// Host calls and named-object callbacks round-trip through the desktop host.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/HostActivity.h"
#include "engine/reflect/Reflect.h"

using namespace engine;

namespace {

class RewardBridge : public Behaviour {
public:
    int rewards = 0;
    void RVCallBack() { ++rewards; }
};

class MailWidget : public Behaviour {
public:
    std::string shown;
    // The text "-1" switches the whole object off and leaves shown as it was; any other text is
    // stored.
    void setEmail(std::string text) {
        if (text == "-1")
            gameObject()->SetActive(false);
        else
            shown = text;
    }
};

// Ties a method name to a member function. Host replies and messages carry the name as text, so it
// must match the string used in the tests exactly.
ENGINE_TYPE(RewardBridge, engine::Behaviour) { t.Method("RVCallBack", &RewardBridge::RVCallBack); }
ENGINE_TYPE(MailWidget, engine::Behaviour) { t.Method("setEmail", &MailWidget::setEmail); }

class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Get().Reset();
        HostActivity::Install(nullptr);
    }
    void TearDown() override {
        Runtime::Get().Reset();
    }
};

}  // namespace

TEST_F(HostBridgeTest, CallsAreLoggedAndRecordedWithTheirArguments) {
    LogCapture log;
    HostActivity::Call("ShowAD_YS");
    HostActivity::Call("SetEmail", "Email", std::string("setEmail"), "-1");
    EXPECT_EQ(DesktopHost::methodsCalled(), (std::vector<std::string>{"ShowAD_YS", "SetEmail"}));
    // Index 1 is the second call. The method name is recorded apart from the arguments, and the
    // std::string and the literals end up alike as text.
    EXPECT_EQ(DesktopHost::calls()[1].args, (std::vector<std::string>{"Email", "setEmail", "-1"}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "SetEmail(Email, setEmail, -1)"));
}

TEST_F(HostBridgeTest, ScriptedRewardIsDeliveredOnTheNextFrame) {
    auto* bridge = GameObject::Create("ADSS")->AddComponent<RewardBridge>();
    // The reply names the receiving object, the method and its text. The bridge's object must
    // carry the name ADSS for the reply to reach it.
    DesktopHost::Script("ShowAD_JL", [](const DesktopHost::Args&) {
        return DesktopHost::Reply{"ADSS", "RVCallBack", ""};
    });
    HostActivity::Call("ShowAD_JL");
    EXPECT_EQ(bridge->rewards, 0) << "answers wait for the main loop";
    Runtime::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(bridge->rewards, 1);
    Runtime::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(bridge->rewards, 1) << "each answer is delivered once";
}

TEST_F(HostBridgeTest, SetRequestsAnswerTheAskingObjectByName) {
    auto* mail = GameObject::Create("Email")->AddComponent<MailWidget>();
    auto* policy = GameObject::Create("Policy")->AddComponent<MailWidget>();
    // The host answers the object and method named in the request.
    DesktopHost::Script("SetEmail", [](const DesktopHost::Args& a) {
        // Arguments 0 and 1 are the object and method to answer, and argument 2, the request's own
        // "-1", is ignored. That is why the mail object stays active: it receives "service", and
        // only the policy object receives "-1".
        return DesktopHost::Reply{a.at(0), a.at(1), "service"};
    });
    DesktopHost::Script("SetPolicy", [](const DesktopHost::Args& a) {
        return DesktopHost::Reply{a.at(0), a.at(1), "-1"};
    });
    HostActivity::Call("SetEmail", "Email", "setEmail", "-1");
    HostActivity::Call("SetPolicy", "Policy", "setEmail", "-1");
    Runtime::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(mail->shown, "service");
    EXPECT_TRUE(mail->gameObject()->activeSelf());
    EXPECT_FALSE(policy->gameObject()->activeSelf());
}

TEST_F(HostBridgeTest, RegisteredHandlersAndMessagesFromOtherThreads) {
    auto* owner = GameObject::Create("AreaAdMgr")->AddComponent<RewardBridge>();
    std::vector<std::string> got;
    HostMessages::Register(owner, "OnCity", [&](const std::string& text) { got.push_back(text); });
    std::thread host([] {
        for (const char* city : {"a", "b", "c"}) HostMessages::SendMessage("AreaAdMgr", "OnCity", city);
    });
    // Joining first means all three messages have been sent, so the empty list below shows that
    // they wait for the next frame and do not run on the sending thread.
    host.join();
    EXPECT_TRUE(got.empty());
    Runtime::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "c"}));

    // The handler was registered for this component, so destroying it must also end the delivery
    // of messages to the handler.
    Object::DestroyImmediate(owner);
    HostMessages::SendMessage("AreaAdMgr", "OnCity", "d");
    LogCapture log;
    Runtime::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(got.size(), 3u) << "a destroyed receiver gets nothing";
}

TEST_F(HostBridgeTest, UndeliverableMessagesAndFailingHostAreHarmless) {
    GameObject::Create("Plain");
    auto* hidden = GameObject::Create("Hidden")->AddComponent<RewardBridge>();
    // This object has the right method, so being inactive is the only thing that can stop the
    // message.
    hidden->gameObject()->SetActive(false);
    DesktopHost::Fail("GameExit");
    LogCapture log;
    HostActivity::Call("GameExit");  // the host throws; the game must not notice
    HostMessages::SendMessage("Nobody", "RVCallBack", "");
    HostMessages::SendMessage("Plain", "RVCallBack", "");
    HostMessages::SendMessage("Hidden", "RVCallBack", "");
    Runtime::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(hidden->rewards, 0) << "inactive objects are not found by name";
    // One warning for each undeliverable message: no such object, an object without the method,
    // and an inactive object. The failing host call adds none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(DesktopHost::methodsCalled(), (std::vector<std::string>{"GameExit"}));
}
