#pragma once
// The bridge to the application that hosts the game (the Android activity, or the
// desktop stand-in). The game calls named host methods with string arguments; the
// host answers later by sending a message to a named scene object, which the engine
// delivers on the main thread at the start of the next frame.
//
// A backend implements IHostActivity::Call and forwards the host's answers to
// HostMessages::SendMessage (from any thread); that is all a JNI backend needs.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

class IHostActivity {
public:
    virtual ~IHostActivity() = default;
    /// Invokes a method of the host. May throw; the bridge swallows errors.
    virtual void Call(const std::string& method, const std::vector<std::string>& args) = 0;
};

class HostActivity {
public:
    /// Calls a host method; arguments are passed as text. Errors in the host are
    /// dropped: the game carries on as if the call had succeeded.
    template <class... A>
    static void Call(const std::string& method, const A&... args) {
        CallWith(method, std::vector<std::string>{std::string(args)...});
    }
    static void CallWith(const std::string& method, const std::vector<std::string>& args);

    /// Replaces the backend (owned). Null goes back to the desktop host.
    static void Install(std::unique_ptr<IHostActivity> host);
    static IHostActivity& current();
};

/// Messages from the host to named scene objects.
class HostMessages {
public:
    /// Queues methodName(text) for the active scene object named objectName. Safe from
    /// any thread; delivered by Deliver on the main thread.
    static void SendMessage(const std::string& objectName, const std::string& methodName, const std::string& text);

    /// Lets a component receive methodName without a reflected method (the message goes
    /// to the object the component sits on, looked up by name at delivery).
    static void Register(Component* owner, const std::string& methodName,
                         std::function<void(const std::string&)> handler);
    /// Drops the component's registrations (also dropped once the component is gone).
    static void Unregister(Component* owner);

    /// Delivers queued messages: first a registered handler, else every component of the
    /// object whose registered type has a method of that name. Unknown targets are
    /// logged and dropped. Returns how many were delivered.
    static int Deliver();
    static int queuedCount();
    /// Forgets queued messages and registrations (tests).
    static void Clear();
};

/// The desktop stand-in for the host: logs each call, keeps a record of them, and can
/// be scripted to answer a method the way the real host would.
///
///   DesktopHost::Script("ShowAD_JL", [](const auto&) {
///       return DesktopHost::Reply{"ADSS", "RVCallBack", ""};
///   });
class DesktopHost final : public IHostActivity {
public:
    struct Reply {
        std::string objectName;
        std::string methodName;
        std::string text;
    };
    struct CallRecord {
        std::string method;
        std::vector<std::string> args;
    };
    using Args = std::vector<std::string>;
    using Answer = std::function<std::vector<Reply>(const Args&)>;

    void Call(const std::string& method, const Args& args) override;

    /// Answers method with the replies fn returns. fn may return a Reply, an optional
    /// Reply, a vector of them, or nothing.
    template <class F>
    static void Script(const std::string& method, F fn) {
        SetAnswer(method, [fn = std::move(fn)](const Args& args) -> std::vector<Reply> {
            using R = std::invoke_result_t<F&, const Args&>;
            if constexpr (std::is_void_v<R>) {
                fn(args);
                return {};
            } else if constexpr (std::is_same_v<R, Reply>) {
                return {fn(args)};
            } else if constexpr (std::is_same_v<R, std::optional<Reply>>) {
                auto r = fn(args);
                return r ? std::vector<Reply>{*r} : std::vector<Reply>{};
            } else {
                return fn(args);
            }
        });
    }
    static void SetAnswer(const std::string& method, Answer answer);
    /// Makes method fail inside the host (to check that failures are dropped).
    static void Fail(const std::string& method);
    /// Removes every script and the call record.
    static void Reset();
    /// Every call made so far, oldest first.
    static std::vector<CallRecord> calls();
    /// Names of the methods called so far, oldest first.
    static std::vector<std::string> methodsCalled();
};

}  // namespace engine
