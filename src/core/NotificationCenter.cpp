#include "core/NotificationCenter.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace kelvane {

NotificationCenter& NotificationCenter::instance() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::AddObserver(const Handler& handler, const std::string& notificationName) {
    AddObserver(handler, notificationName, nullptr);
}

void NotificationCenter::RemoveObserver(const Handler& handler, const std::string& notificationName) {
    RemoveObserver(handler, notificationName, nullptr);
}

NotificationCenter::ListPtr& NotificationCenter::Writable(ListPtr& list) {
    // A list that a post is walking is never edited; the table gets a copy instead,
    // so the walk sees exactly the handlers it started with.
    if (list->invoking > 0) list = std::make_shared<HandlerList>(HandlerList{list->handlers, 0});
    return list;
}

void NotificationCenter::AddObserver(const Handler& handler, const std::string& notificationName, const engine::Object* sender) {
    if (!handler) {
        engine::Log::Error("Can't add a null event handler for notification, {}", notificationName);
        return;
    }
    if (notificationName.empty()) {
        engine::Log::Error("Can't observe an unnamed notification");
        return;
    }
    SenderTable& senders = _table[notificationName];
    const void* key = sender ? sender : AnySenderKey();
    ListPtr& list = senders[key];
    if (!list) list = std::make_shared<HandlerList>();
    Writable(list)->handlers.push_back(handler);
}

void NotificationCenter::RemoveObserver(const Handler& handler, const std::string& notificationName,
                                        const engine::Object* sender) {
    if (!handler) {
        engine::Log::Error("Can't remove a null event handler for notification, {}", notificationName);
        return;
    }
    if (notificationName.empty()) {
        engine::Log::Error("A notification name is required to stop observation");
        return;
    }
    auto name = _table.find(notificationName);
    if (name == _table.end()) return;
    auto entry = name->second.find(sender ? sender : AnySenderKey());
    if (entry == name->second.end()) return;
    const auto& handlers = entry->second->handlers;
    auto found = std::find(handlers.begin(), handlers.end(), handler);
    if (found == handlers.end()) return;
    const auto index = found - handlers.begin();
    auto& list = Writable(entry->second)->handlers;
    list.erase(list.begin() + index);
}

void NotificationCenter::PostNotification(const std::string& notificationName) {
    PostNotification(notificationName, nullptr, nullptr);
}

void NotificationCenter::PostNotification(const std::string& notificationName, engine::Object* sender) {
    PostNotification(notificationName, sender, nullptr);
}

void NotificationCenter::Deliver(ListPtr list, engine::Object* sender, const NotificationArg& argument) {
    // The local copy of the pointer keeps the list alive if a handler makes the table
    // drop or replace it.
    list->invoking += 1;
    for (size_t i = 0; i < list->handlers.size(); ++i) list->handlers[i](sender, argument);
    list->invoking -= 1;
}

void NotificationCenter::PostNotification(const std::string& notificationName, engine::Object* sender,
                                          NotificationArg argument) {
    if (notificationName.empty()) {
        engine::Log::Error("A notification name is required");
        return;
    }
    auto name = _table.find(notificationName);
    if (name == _table.end()) return;
    // Handlers may add names to the table while we deliver, which can rehash it; look
    // the any-sender list up again after the sender's observers ran.
    if (sender) {
        auto entry = name->second.find(sender);
        if (entry != name->second.end()) Deliver(entry->second, sender, argument);
        name = _table.find(notificationName);
        if (name == _table.end()) return;
    }
    auto any = name->second.find(AnySenderKey());
    if (any != name->second.end()) Deliver(any->second, sender, argument);
}

void NotificationCenter::Clean() {
    for (auto name = _table.begin(); name != _table.end();) {
        auto& senders = name->second;
        for (auto entry = senders.begin(); entry != senders.end();) {
            if (entry->second->handlers.empty())
                entry = senders.erase(entry);
            else
                ++entry;
        }
        if (senders.empty())
            name = _table.erase(name);
        else
            ++name;
    }
}

size_t NotificationCenter::SenderCount(const std::string& notificationName) const {
    auto name = _table.find(notificationName);
    return name == _table.end() ? 0 : name->second.size();
}

namespace {
void NoObserver(engine::Object*, NotificationArg) {}
}  // namespace

// Observers whose objects went with the scenes would be called into freed memory.
ENGINE_RESET_ENTRY(NotificationCenter, {"NotificationCenter observers", [] { NotificationCenter::instance().RemoveAllObservers(); },
                                        [] { NotificationCenter::instance().AddObserver(&NoObserver, "ResetRegistry.Dirty"); },
                                        [] { return NotificationCenter::instance().NameCount() == 0; }});

}  // namespace kelvane
