#pragma once
// A registration that its owner holds: destroying or resetting it removes exactly the
// listener it stands for, so nothing listens longer than the object it listens with.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Move-only handle to one listener on an event or one observer on a bus.
class [[nodiscard]] Subscription {
public:
    /// What a subscription reaches its source through; the source clears `source` when
    /// it dies, so a subscription that outlives it ends as a no-op.
    struct Anchor {
        void* source = nullptr;
        /// Ends registration `id`; `now` also skips it in calls already running.
        void (*end)(void* source, std::uint64_t id, bool now) = nullptr;
        /// True while registration `id` is still held.
        bool (*holds)(const void* source, std::uint64_t id) = nullptr;
    };

    Subscription() = default;
    Subscription(std::shared_ptr<Anchor> anchor, std::uint64_t id) noexcept : _anchor(std::move(anchor)), _id(id) {}
    Subscription(Subscription&& o) noexcept : _anchor(std::move(o._anchor)), _id(o._id) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            _anchor = std::move(o._anchor);
            _id = o._id;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    /// The owner is going away: a call already running skips the listener too.
    ~Subscription() { End(true); }

    /// Removes the listener the way RemoveListener does: a call already running still
    /// reaches it, later ones do not.
    void Reset() { End(false); }
    /// True while the listener is registered and its source alive.
    bool Active() const { return _anchor && _anchor->source && _anchor->holds(_anchor->source, _id); }

private:
    void End(bool now) {
        if (!_anchor) return;
        std::shared_ptr<Anchor> anchor = std::move(_anchor);
        if (anchor->source) anchor->end(anchor->source, _id, now);
    }

    std::shared_ptr<Anchor> _anchor;
    std::uint64_t _id = 0;
};

/// The subscriptions one component or state made; cleared where it switches off, and
/// ended with it when it is destroyed.
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(Subscriptions&&) noexcept = default;
    Subscriptions& operator=(Subscriptions&&) noexcept = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;

    Subscriptions& operator+=(Subscription s) {
        _items.push_back(std::move(s));
        return *this;
    }
    /// Resets every subscription held, in the order they were made.
    void Clear() {
        for (Subscription& s : _items) s.Reset();
        _items.clear();
    }
    bool empty() const { return _items.empty(); }
    std::size_t size() const { return _items.size(); }

private:
    std::vector<Subscription> _items;
};

}  // namespace engine
