#pragma once
// The process-wide publish/subscribe bus: posters name a notification and pass
// themselves as the sender; observers registered for that sender, then those registered
// for any sender, are called before the post returns.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/NotificationArg.h"
#include "engine/core/Event.h"

namespace kelvane {

class NotificationCenter {
public:
    /// (sender, argument); equal when bound to the same receiver and method, so an
    /// observer can build a fresh handler to unregister.
    using Handler = engine::Delegate<engine::Object*, NotificationArg>;

    NotificationCenter() = default;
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

    void PostNotification(const std::string& notificationName);
    void PostNotification(const std::string& notificationName, engine::Object* sender);
    /// Calls the sender's observers, then the any-sender observers, each in registration order.
    void PostNotification(const std::string& notificationName, engine::Object* sender, NotificationArg argument);

    /// Drops empty handler lists, then names left without any sender entry.
    void Clean();
    /// Forgets every observer (a reset between runs, after every scene is gone).
    void RemoveAllObservers() { _table.clear(); }

    /// Number of name entries, empty ones included (housekeeping checks).
    size_t NameCount() const { return _table.size(); }
    /// Number of sender entries under a name, empty lists included.
    size_t SenderCount(const std::string& notificationName) const;

private:
    struct HandlerList {
        std::vector<Handler> handlers;
        // Number of posts walking this list right now. A nested post of the same name
        // walks the same list, so a plain "is walking" flag would be cleared too early.
        int invoking = 0;
    };
    using ListPtr = std::shared_ptr<HandlerList>;
    using SenderTable = std::unordered_map<const void*, ListPtr>;

    const void* AnySenderKey() const { return this; }
    static ListPtr& Writable(ListPtr& list);
    void Deliver(ListPtr list, engine::Object* sender, const NotificationArg& argument);

    std::unordered_map<std::string, SenderTable> _table;
};

}  // namespace kelvane
