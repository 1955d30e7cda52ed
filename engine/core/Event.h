#pragma once
// Delegates that compare equal when bound to the same receiver and member function,
// and events whose listeners may change while they are being called. Code listens
// through Subscribe and keeps the returned Subscription: the listener lasts as long as
// it does. AddListener/RemoveListener remain for pairs matched by handler equality.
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
#include "engine/core/Subscription.h"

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

/// An event's authored calls. Copies share one list until either side edits it, so an
/// invoke walks the list as it stood without copying it, and a call that edits the
/// list (or destroys its event) leaves the walk untouched. References from the
/// non-const accessors are transient: do not keep one across an invoke.
class PersistentCallList {
public:
    using Calls = std::vector<PersistentCall>;

    bool empty() const { return !_calls || _calls->empty(); }
    std::size_t size() const { return _calls ? _calls->size() : 0; }
    const PersistentCall& operator[](std::size_t i) const { return (*_calls)[i]; }
    PersistentCall& operator[](std::size_t i) { return Writable()[i]; }
    Calls::const_iterator begin() const { return _calls ? _calls->cbegin() : Calls::const_iterator{}; }
    Calls::const_iterator end() const { return _calls ? _calls->cend() : Calls::const_iterator{}; }
    Calls::iterator begin() { return empty() ? Calls::iterator{} : Writable().begin(); }
    Calls::iterator end() { return empty() ? Calls::iterator{} : Writable().end(); }
    void push_back(PersistentCall call) { Writable().push_back(std::move(call)); }
    void reserve(std::size_t n) { Writable().reserve(n); }
    void clear() {
        if (!empty()) Writable().clear();
    }

    /// The calls as they stand now, kept alive and unchanged while held.
    std::shared_ptr<const Calls> Snapshot() const { return _calls; }

private:
    Calls& Writable() {
        if (!_calls)
            _calls = std::make_shared<Calls>();
        else if (_calls.use_count() > 1)
            _calls = std::make_shared<Calls>(*_calls);
        return *_calls;
    }

    std::shared_ptr<Calls> _calls;
};

/// An event with listeners; Invoke calls the authored calls, then the runtime listeners
/// as they stood when the call began: listeners added during it are first called next
/// time, and ones removed during it are still called this time (a subscription
/// destroyed during it is not: its receiver is going away).
template <class... A>
class Event {
public:
    using Handler = Delegate<A...>;

    Event() = default;
    // A copy carries the authored calls and the plain listeners; a subscription stays
    // with the event it was made on.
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
        if (_anchor) _anchor->source = nullptr;
    }

    /// Registers a listener that stays until a matching RemoveListener; prefer Subscribe.
    void AddListener(Handler h) { Append(std::move(h), 0); }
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

    /// Registers a listener for as long as the returned subscription lives.
    Subscription Subscribe(Handler h) {
        if (!_anchor) _anchor = std::make_shared<Subscription::Anchor>(Subscription::Anchor{this, &EndById, &HoldsId});
        const std::uint64_t id = ++_lastId;
        Append(std::move(h), id);
        return Subscription(_anchor, id);
    }
    template <class C>
    Subscription Subscribe(C* receiver, void (C::*method)(A...)) { return Subscribe(Handler(receiver, method)); }
    /// A callable with no identity of its own: only its subscription removes it.
    template <class F, class = std::enable_if_t<std::is_invocable_v<F, A...> &&
                                                !std::is_same_v<std::decay_t<F>, Handler>>>
    Subscription Subscribe(F&& fn) { return Subscribe(Handler(static_cast<const void*>(nullptr), std::forward<F>(fn))); }

    void Invoke(A... args) {
        if (persistentCalls.empty() && _listeners.empty()) return;
        // Entries live behind pointers and are only erased when no call is running, so a
        // listener may add or remove listeners without moving the one being called.
        Frame frame{this, _frames, _removals, false};
        _frames = &frame;
        if (!persistentCalls.empty()) {
            InvokePersistent(args...);
            if (frame.destroyed) return;
            // The listeners as they stand after the authored calls are the ones called.
            frame.removalsAtStart = _removals;
        }
        const std::size_t count = _listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = *_listeners[i];
            if (e.ended || (e.removedAt != 0 && e.removedAt <= frame.removalsAtStart)) continue;
            e.handler(args...);
            if (frame.destroyed) return;
        }
        frame.Pop();
        if (!_frames && _pendingErase) Compact();
    }

    /// Calls set up in content; copied by Instantiate with their targets remapped.
    PersistentCallList persistentCalls;

private:
    struct Entry {
        Handler handler;
        // 0 while registered; otherwise the removal's sequence number, so calls begun
        // before it still reach the listener.
        std::uint64_t removedAt;
        // The subscription that owns the entry, 0 for a plain listener.
        std::uint64_t id;
        // Skipped even by calls already running.
        bool ended;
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

    void Append(Handler h, std::uint64_t id) {
        _listeners.push_back(std::make_unique<Entry>(Entry{std::move(h), 0, id, false}));
        ++_live;
    }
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
            if (e->removedAt == 0 && e->id == 0) AddListener(e->handler);
    }

    static void EndById(void* self, std::uint64_t id, bool now) {
        auto& event = *static_cast<Event*>(self);
        for (std::size_t i = 0; i < event._listeners.size(); ++i) {
            Entry& e = *event._listeners[i];
            if (e.id != id) continue;
            // Still in the list after its removal: a call is running.
            if (now) e.ended = true;
            if (e.removedAt == 0) event.Remove(i);
            return;
        }
    }
    static bool HoldsId(const void* self, std::uint64_t id) {
        for (const auto& e : static_cast<const Event*>(self)->_listeners)
            if (e->id == id) return e->removedAt == 0;
        return false;
    }

    void InvokePersistent(A... args) {
        const void* arg = nullptr;
        const std::type_info* type = nullptr;
        if constexpr (sizeof...(A) == 1) {
            ((arg = static_cast<const void*>(&args), type = &typeid(std::decay_t<A>)), ...);
        }
        // Held, not copied: a call that edits the list (a listener on the event, a
        // clone) or destroys the event leaves this walk as it began.
        const auto calls = persistentCalls.Snapshot();
        for (const PersistentCall& call : *calls)
            if (Object* o = ObjectTable::Resolve(call.target); o && call.invoke) call.invoke(o, arg, type);
    }

    std::vector<std::unique_ptr<Entry>> _listeners;
    Frame* _frames = nullptr;
    std::uint64_t _removals = 0;
    std::uint64_t _lastId = 0;
    std::shared_ptr<Subscription::Anchor> _anchor;
    int _live = 0;
    bool _pendingErase = false;
};

}  // namespace engine
