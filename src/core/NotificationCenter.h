#pragma once
// The process-wide publish/subscribe bus: posters name a notification and pass
// themselves as the sender; observers registered for that sender, then those registered
// for any sender, are called before the post returns.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/NotificationArg.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"

namespace kelvane {

class NotificationCenter {
public:
    /// (sender, argument); equal when bound to the same receiver and method, so an
    /// observer can build a fresh handler to unregister.
    using Handler = engine::Delegate<engine::Object*, NotificationArg>;

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    /// The shared center, created on first use and kept for the whole process.
    static NotificationCenter& instance();

    /// Registers the handler for this name from any sender.
    void AddObserver(const Handler& handler, const std::string& notificationName);
    /// Registers the handler for this name and sender (null sender: any sender).
    void AddObserver(const Handler& handler, const std::string& notificationName, const engine::Object* sender);
    /// Removes one any-sender registration of the handler.
    void RemoveObserver(const Handler& handler, const std::string& notificationName);
    /// Removes one registration of the handler for this name and sender (null: any sender).
    void RemoveObserver(const Handler& handler, const std::string& notificationName, const engine::Object* sender);
    /// Registers the handler as AddObserver does, for as long as the returned
    /// subscription lives (an empty one when the call is rejected).
    engine::Subscription Observe(const Handler& handler, const std::string& notificationName,
                                 const engine::Object* sender = nullptr);

    void PostNotification(const std::string& notificationName);
    void PostNotification(const std::string& notificationName, engine::Object* sender);
    /// Calls the sender's observers, then the any-sender observers, each in registration order.
    void PostNotification(const std::string& notificationName, engine::Object* sender, NotificationArg argument);

    /// Drops empty handler lists, then names left without any sender entry.
    void Clean();
    /// Forgets every observer (a reset between runs, after every scene is gone).
    /// Drops every registration; subscriptions still held end as no-ops.
    void RemoveAllObservers() {
        _subscribed.clear();
        _table.clear();
    }

    /// Number of name entries, empty ones included (housekeeping checks).
    size_t NameCount() const { return _table.size(); }
    /// Number of sender entries under a name, empty lists included.
    size_t SenderCount(const std::string& notificationName) const;
    /// Number of registrations for this name and sender (null: any sender).
    size_t ObserverCount(const std::string& notificationName, const engine::Object* sender = nullptr) const;

private:
    struct Registration {
        Handler handler;
        // The subscription that owns it, 0 for a plain observer.
        std::uint64_t id = 0;
        bool operator==(const Handler& h) const { return handler == h; }
    };
    struct HandlerList {
        std::vector<Registration> handlers;
        // Number of posts walking this list right now. A nested post of the same name
        // walks the same list, so a plain "is walking" flag would be cleared too early.
        int invoking = 0;
    };
    using ListPtr = std::shared_ptr<HandlerList>;
    using SenderTable = std::unordered_map<const void*, ListPtr>;

    const void* AnySenderKey() const { return this; }
    static ListPtr& Writable(ListPtr& list);
    ListPtr* Register(const Handler& handler, const std::string& notificationName, const engine::Object* sender,
                      std::uint64_t id);
    void Unregister(ListPtr& list, std::size_t index);
    void Deliver(ListPtr list, engine::Object* sender, const NotificationArg& argument);
    static void EndById(void* self, std::uint64_t id, bool now);
    static bool HoldsId(const void* self, std::uint64_t id);

    std::unordered_map<std::string, SenderTable> _table;
    // Where each live subscription's list sits in the table (map nodes do not move,
    // and a list holding a registration is never dropped by Clean).
    std::unordered_map<std::uint64_t, ListPtr*> _subscribed;
    // Subscriptions ended by their owner's destruction while a post was walking their
    // list; that walk skips them. Emptied when the outermost post returns.
    std::vector<std::uint64_t> _endedDuringPost;
    int _posting = 0;
    std::uint64_t _lastId = 0;
    std::shared_ptr<engine::Subscription::Anchor> _anchor;
};

}  // namespace kelvane
