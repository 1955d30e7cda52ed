/*
 * Passes calls from the game to a replaceable host backend and brings the host's answers back as
 * queued messages. CallWith hands a method and its text arguments to the installed backend, or to
 * a DesktopHost created on first use. Answers enter a queue through SendMessage, and a later
 * Deliver empties it, giving each message to a registered handler or to reflected methods on the
 * named object. DesktopHost sends its scripted answers through the same queue, so they too wait
 * for Deliver.
 */
#include "engine/platform/HostActivity.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <deque>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/reflect/Reflect.h"

namespace engine {

// --- HostActivity ---

namespace {
std::unique_ptr<IHostActivity>& Backend() {
    static std::unique_ptr<IHostActivity> host;
    return host;
}
}  // namespace

void HostActivity::Install(std::unique_ptr<IHostActivity> host) { Backend() = std::move(host); }

IHostActivity& HostActivity::current() {
    auto& b = Backend();
    // Installing null leaves the slot empty, and the next use fills it here, so the returned
    // reference is never to a null backend. Install destroys the previous backend, so the
    // reference must not be kept across it.
    if (!b) b = std::make_unique<DesktopHost>();
    return *b;
}

void HostActivity::CallWith(const std::string& method, const std::vector<std::string>& args) {
    PlatformSystem::Install();
    try {
        current().Call(method, args);
    } catch (const std::exception& e) {
        // The game must not notice a failing host; keep a trace for developers only.
        Log::Debug("Host call {} failed: {}", method, e.what());
    } catch (...) {
        Log::Debug("Host call {} failed", method);
    }
}

// --- HostMessages ---

namespace {
struct Message {
    std::string object, method, text;
};
// The owner is kept as a handle, not a pointer, so a component that is gone fails to resolve
// instead of dangling.
struct Registration {
    Handle owner;
    std::string method;
    std::function<void(const std::string&)> handler;
};
struct MessageState {
    std::mutex mutex;  // guards the queue only; registrations are main-thread
    std::deque<Message> queue;
    std::vector<Registration> registrations;
};
MessageState& M() {
    static MessageState s;
    return s;
}

// True when some component of go handled the message.
bool DeliverTo(GameObject* go, const Message& m) {
    // The first registration that matches both object and method takes the message alone.
    // Reflected methods are tried only when none matches, and there every matching component is
    // called.
    auto& regs = M().registrations;
    for (size_t i = 0; i < regs.size(); ++i) {
        auto* c = static_cast<Component*>(ObjectTable::Resolve(regs[i].owner));
        if (c && c->gameObject() == go && regs[i].method == m.method) {
            // Registering from inside the handler can reallocate the vector, and unregistering can
            // erase this entry; the local copy keeps the running function alive through both.
            auto handler = regs[i].handler;  // the handler may register more
            handler(m.text);
            return true;
        }
    }
    bool handled = false;
    // Copy: a handler may add or remove components.
    std::vector<Handle> comps;
    for (auto& c : go->components()) comps.push_back(c->handle());
    for (Handle h : comps) {
        // Resolved again on each turn, because a method called earlier in this loop may have
        // destroyed the component.
        auto* c = static_cast<Component*>(ObjectTable::Resolve(h));
        if (!c || c->IsDestroying()) continue;
        const TypeInfo* type = TypeRegistry::TypeOf(c);
        if (!type) continue;
        const MethodInfo* method = type->FindMethod(m.method);
        if (!method) continue;
        // A method without a parameter gets a default Json, and the message text is dropped.
        method->invoke(c, method->takesArgument ? Json(m.text) : Json());
        handled = true;
    }
    return handled;
}
}  // namespace

void HostMessages::SendMessage(const std::string& objectName, const std::string& methodName, const std::string& text) {
    MessageState& s = M();
    std::lock_guard lock(s.mutex);
    s.queue.push_back({objectName, methodName, text});
}

void HostMessages::Register(Component* owner, const std::string& methodName,
                            std::function<void(const std::string&)> handler) {
    if (!owner) return;
    PlatformSystem::Install();
    M().registrations.push_back({owner->handle(), methodName, std::move(handler)});
}

void HostMessages::Unregister(Component* owner) {
    if (!owner) return;
    auto& regs = M().registrations;
    const Handle h = owner->handle();
    std::erase_if(regs, [h](const Registration& r) { return r.owner == h; });
}

int HostMessages::Deliver() {
    MessageState& s = M();
    // Registrations whose owner is gone are removed once per delivery, so components need not call
    // Unregister before they die.
    std::erase_if(s.registrations, [](const Registration& r) { return !ObjectTable::Resolve(r.owner); });
    std::deque<Message> batch;
    {
        std::lock_guard lock(s.mutex);
        // The batch is taken under the lock and delivered without it, because a handler may call
        // SendMessage, which locks the same mutex. What handlers send waits for the next Deliver:
        // two messages whose handlers each send one give a batch of two and leave two queued.
        batch.swap(s.queue);
    }
    int delivered = 0;
    for (const Message& m : batch) {
        GameObject* go = GameObject::Find(m.object);
        if (!go) {
            Log::Warning("Host message {}.{}: no active object named \"{}\"", m.object, m.method, m.object);
            continue;
        }
        // Counts messages, not receivers: one message handled by three components adds 1.
        if (DeliverTo(go, m))
            ++delivered;
        else
            Log::Warning("Host message {}.{}: the object has no such method", m.object, m.method);
    }
    return delivered;
}

int HostMessages::queuedCount() {
    MessageState& s = M();
    std::lock_guard lock(s.mutex);
    return static_cast<int>(s.queue.size());
}

void HostMessages::Clear() {
    MessageState& s = M();
    std::lock_guard lock(s.mutex);
    s.queue.clear();
    s.registrations.clear();
}

// --- DesktopHost ---

namespace {
// One static instance serves all DesktopHost objects, so scripts, failures and the call record
// survive a change of backend until Reset.
struct DesktopState {
    std::mutex mutex;
    std::unordered_map<std::string, DesktopHost::Answer> answers;
    std::unordered_set<std::string> failing;
    std::vector<DesktopHost::CallRecord> calls;
};
DesktopState& D() {
    static DesktopState s;
    return s;
}
}  // namespace

void DesktopHost::Call(const std::string& method, const Args& args) {
    Log::Info("Host call {}({})", method, fmt::join(args, ", "));
    Answer answer;
    {
        DesktopState& d = D();
        std::lock_guard lock(d.mutex);
        // Recorded before the failure check, so a method set to fail still appears in calls().
        // Failing also takes precedence over a scripted answer; the exception releases the lock on
        // its way to CallWith, which logs it.
        d.calls.push_back({method, args});
        if (d.failing.count(method)) throw std::runtime_error("the host failed on " + method);
        auto it = d.answers.find(method);
        // Copied out so that the answer runs without the lock and may itself call SetAnswer, Fail
        // or another host method.
        if (it != d.answers.end()) answer = it->second;
    }
    if (!answer) return;
    for (const Reply& r : answer(args)) HostMessages::SendMessage(r.objectName, r.methodName, r.text);
}

void DesktopHost::SetAnswer(const std::string& method, Answer answer) {
    DesktopState& d = D();
    std::lock_guard lock(d.mutex);
    d.answers[method] = std::move(answer);
}

void DesktopHost::Fail(const std::string& method) {
    DesktopState& d = D();
    std::lock_guard lock(d.mutex);
    d.failing.insert(method);
}

void DesktopHost::Reset() {
    DesktopState& d = D();
    std::lock_guard lock(d.mutex);
    d.answers.clear();
    d.failing.clear();
    d.calls.clear();
}

std::vector<DesktopHost::CallRecord> DesktopHost::calls() {
    DesktopState& d = D();
    std::lock_guard lock(d.mutex);
    return d.calls;
}

std::vector<std::string> DesktopHost::methodsCalled() {
    std::vector<std::string> out;
    // calls() returns a copy made under the lock, and the loop keeps that copy alive, so new calls
    // cannot disturb the iteration.
    for (auto& c : calls()) out.push_back(c.method);
    return out;
}

ENGINE_RESET_ENTRY(HostMessages, {"HostMessages", [] { HostMessages::Clear(); },
                                  [] { HostMessages::SendMessage("ResetRegistry", "Dirty", ""); },
                                  [] { return HostMessages::queuedCount() == 0; }});
ENGINE_RESET_ENTRY(DesktopHost, {"DesktopHost", [] { DesktopHost::Reset(); },
                                 [] { D().calls.push_back({"ResetRegistry.Dirty", {}}); },
                                 [] { return DesktopHost::calls().empty(); }});

}  // namespace engine
