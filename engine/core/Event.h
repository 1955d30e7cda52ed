#pragma once
// Delegates that compare equal when bound to the same receiver and member function,
// and events whose listeners may change while they are being called.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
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
        // Called straight from the receiver and method held here: no wrapped callable
        // to allocate or to chase through on every call (hits run one per enemy struck).
        _call = [](const Delegate& d, A... args) {
            void (C::*m)(A...);
            std::memcpy(&m, d._method.data(), sizeof(m));
            C* r = static_cast<C*>(const_cast<void*>(d._receiver));
            (r->*m)(std::forward<A>(args)...);
        };
    }

    /// Wraps any callable under a key chosen by the caller (the key is its identity).
    template <class F, class = std::enable_if_t<std::is_invocable_v<F, A...>>>
    Delegate(const void* key, F&& fn) : _receiver(key), _fn(std::forward<F>(fn)) {
        _method.fill(0);
        _method[0] = 1;  // distinguishes keyed lambdas from member bindings
        if (_fn) _call = &CallWrapped;
    }

    /// A free function is its own identity.
    Delegate(void (*fn)(A...)) : _receiver(reinterpret_cast<const void*>(fn)), _fn(fn) {
        _method.fill(0);
        _method[0] = 2;
        if (_fn) _call = &CallWrapped;
    }

    explicit operator bool() const { return _call != nullptr; }
    void operator()(A... args) const { _call(*this, std::forward<A>(args)...); }
    bool operator==(const Delegate& o) const { return _receiver == o._receiver && _method == o._method; }
    const void* receiver() const { return _receiver; }

private:
    static void CallWrapped(const Delegate& d, A... args) { d._fn(std::forward<A>(args)...); }

    const void* _receiver = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> _method{};
    void (*_call)(const Delegate&, A...) = nullptr;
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

/// An event with listeners; Invoke calls the authored calls, then the runtime listeners
/// as they stood when the call began: listeners added during it are first called next
/// time, and ones removed during it are still called this time.
template <class... A>
class Event {
public:
    using Handler = Delegate<A...>;

    Event() = default;
    Event(const Event& o) : persistentCalls(o.persistentCalls) { CopyListeners(o); }
    Event& operator=(const Event& o) {
        if (this == &o) return *this;
        persistentCalls = o.persistentCalls;
        MarkAllRemoved();
        CopyListeners(o);
        return *this;
    }
    ~Event() {
        // A listener may destroy the event it is called from; the running calls stop.
        for (Frame* f = _frames; f; f = f->outer) f->destroyed = true;
    }

    void AddListener(Handler h) {
        _listeners.push_back(std::make_unique<Entry>(Entry{std::move(h), 0}));
        ++_live;
    }
    template <class C>
    void AddListener(C* receiver, void (C::*method)(A...)) { AddListener(Handler(receiver, method)); }
    /// Removes the first listener equal to h.
    void RemoveListener(const Handler& h) {
        for (std::size_t i = 0; i < _listeners.size(); ++i) {
            Entry& e = *_listeners[i];
            if (e.removedAt == 0 && e.handler == h) {
                Remove(i);
                return;
            }
        }
    }
    template <class C>
    void RemoveListener(C* receiver, void (C::*method)(A...)) { RemoveListener(Handler(receiver, method)); }
    void RemoveAllListeners() { MarkAllRemoved(); }
    int GetListenerCount() const { return _live; }

    void Invoke(A... args) {
        if (!persistentCalls.empty()) InvokePersistent(args...);
        if (_listeners.empty()) return;
        // Entries live behind pointers and are only erased when no call is running, so a
        // listener may add or remove listeners without moving the one being called.
        Frame frame{this, _frames, _removals, false};
        _frames = &frame;
        const std::size_t count = _listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = *_listeners[i];
            if (e.removedAt != 0 && e.removedAt <= frame.removalsAtStart) continue;
            e.handler(args...);
            if (frame.destroyed) return;
        }
        frame.Pop();
        if (!_frames && _pendingErase) Compact();
    }

    /// Calls set up in content; copied by Instantiate with their targets remapped.
    std::vector<PersistentCall> persistentCalls;

private:
    struct Entry {
        Handler handler;
        // 0 while registered; otherwise the removal's sequence number, so calls begun
        // before it still reach the listener.
        std::uint64_t removedAt;
    };
    // One running Invoke; it unlinks itself even when a listener throws.
    struct Frame {
        Event* event;
        Frame* outer;
        std::uint64_t removalsAtStart;
        bool destroyed;
        void Pop() {
            if (event) event->_frames = outer;
            event = nullptr;
        }
        ~Frame() {
            if (!destroyed) Pop();
        }
    };

    void Remove(std::size_t i) {
        --_live;
        if (!_frames) {
            _listeners.erase(_listeners.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
        _listeners[i]->removedAt = ++_removals;
        _pendingErase = true;
    }
    void MarkAllRemoved() {
        if (!_frames) {
            _listeners.clear();
            _live = 0;
            return;
        }
        for (std::size_t i = 0; i < _listeners.size(); ++i)
            if (_listeners[i]->removedAt == 0) Remove(i);
    }
    void Compact() {
        std::erase_if(_listeners, [](const std::unique_ptr<Entry>& e) { return e->removedAt != 0; });
        _pendingErase = false;
    }
    void CopyListeners(const Event& o) {
        for (const auto& e : o._listeners)
            if (e->removedAt == 0) AddListener(e->handler);
    }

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

    std::vector<std::unique_ptr<Entry>> _listeners;
    Frame* _frames = nullptr;
    std::uint64_t _removals = 0;
    int _live = 0;
    bool _pendingErase = false;
};

}  // namespace engine
