#pragma once
// Delegates that compare equal when bound to the same receiver and member function,
// and events that call a snapshot of their listeners.
#include <array>
#include <cstring>
#include <functional>
#include <typeinfo>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {


/// A callable with an identity: receiver plus method, or an explicit key for lambdas.
template <class... A>
class Delegate {
public:
    Delegate() = default;

    /// Binds a member function; two delegates built this way from the same receiver
    /// and method compare equal.
    template <class C>
    Delegate(C* receiver, void (C::*method)(A...)) : _receiver(receiver) {
        static_assert(sizeof(method) <= sizeof(_method));
        std::memcpy(_method.data(), &method, sizeof(method));
        _fn = [receiver, method](A... args) { (receiver->*method)(std::forward<A>(args)...); };
    }

    /// Wraps any callable under a key chosen by the caller (the key is its identity).
    template <class F, class = std::enable_if_t<std::is_invocable_v<F, A...>>>
    Delegate(const void* key, F&& fn) : _receiver(key), _fn(std::forward<F>(fn)) {
        _method.fill(0);
        _method[0] = 1;  // distinguishes keyed lambdas from member bindings
    }

    /// A free function is its own identity.
    Delegate(void (*fn)(A...)) : _receiver(reinterpret_cast<const void*>(fn)), _fn(fn) {
        _method.fill(0);
        _method[0] = 2;
    }

    explicit operator bool() const { return static_cast<bool>(_fn); }
    void operator()(A... args) const { _fn(std::forward<A>(args)...); }
    bool operator==(const Delegate& o) const { return _receiver == o._receiver && _method == o._method; }
    const void* receiver() const { return _receiver; }

private:
    const void* _receiver = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> _method{};
    std::function<void(A...)> _fn;
};

/// A call stored in authored content: a method looked up by name on a target object.
/// A method with one parameter receives either a constant from the content or, when
/// none is given, the event's own argument of the same type.
struct PersistentCall {
    Handle target;
    std::string method;
    /// Filled in by the loader: (target, event argument or null, its type or null).
    std::function<void(Object*, const void*, const std::type_info*)> invoke;
};

/// An event with listeners; Invoke calls the authored calls, then a snapshot of the
/// runtime listeners, so listeners may add or remove themselves while it runs.
template <class... A>
class Event {
public:
    using Handler = Delegate<A...>;

    void AddListener(Handler h) { _listeners.push_back(std::move(h)); }
    template <class C>
    void AddListener(C* receiver, void (C::*method)(A...)) { AddListener(Handler(receiver, method)); }
    /// Removes the first listener equal to h.
    void RemoveListener(const Handler& h) {
        for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
            if (*it == h) {
                _listeners.erase(it);
                return;
            }
        }
    }
    template <class C>
    void RemoveListener(C* receiver, void (C::*method)(A...)) { RemoveListener(Handler(receiver, method)); }
    void RemoveAllListeners() { _listeners.clear(); }
    int GetListenerCount() const { return static_cast<int>(_listeners.size()); }

    void Invoke(A... args) {
        if (!persistentCalls.empty()) InvokePersistent(args...);
        if (_listeners.empty()) return;
        auto snapshot = _listeners;
        for (auto& h : snapshot) h(args...);
    }

    /// Calls set up in content; copied by Instantiate with their targets remapped.
    std::vector<PersistentCall> persistentCalls;

private:
    void InvokePersistent(A... args) {
        const void* arg = nullptr;
        const std::type_info* type = nullptr;
        if constexpr (sizeof...(A) == 1) {
            ((arg = static_cast<const void*>(&args), type = &typeid(std::decay_t<A>)), ...);
        }
        // Copied: a call may change the list (a clone, a listener on the event).
        auto calls = persistentCalls;
        for (auto& call : calls)
            if (Object* o = ObjectTable::Resolve(call.target); o && call.invoke) call.invoke(o, arg, type);
    }
    std::vector<Handler> _listeners;
};

}  // namespace engine
