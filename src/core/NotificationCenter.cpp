/*
 * Keeps handlers in a table from notification name to sender to a shared list, and calls them
 * synchronously when a name is posted. Register and Unregister edit a list through Writable, so a
 * running walk keeps the handlers it started with. Observe gives a registration an id and records
 * in _subscribed where its list sits, which EndById uses to remove it. Emptied lists stay in the
 * table until Clean runs or everything is dropped.
 */
#include "core/NotificationCenter.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace kelvane {

NotificationCenter::NotificationCenter()
    : _anchor(std::make_shared<engine::Subscription::Anchor>(engine::Subscription::Anchor{this, &EndById, &HoldsId})) {}

// Subscriptions share the anchor and can keep it alive longer than the center, so it must not go
// on pointing here.
NotificationCenter::~NotificationCenter() { _anchor->source = nullptr; }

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

// Swaps the pointer inside the table's own slot, so addresses of that slot held in _subscribed
// stay good. The copy starts with no walks, so a second edit during the same post changes it in
// place unless a nested post is walking it too.
NotificationCenter::ListPtr& NotificationCenter::Writable(ListPtr& list) {
    // A list that a post is walking is never edited; the table gets a copy instead,
    // so the walk sees exactly the handlers it started with.
    if (list->invoking > 0) list = std::make_shared<HandlerList>(HandlerList{list->handlers, 0});
    return list;
}

NotificationCenter::ListPtr* NotificationCenter::Register(const Handler& handler, const std::string& notificationName,
                                                          const engine::Object* sender, std::uint64_t id) {
    if (!handler) {
        engine::Log::Error("Can't add a null event handler for notification, {}", notificationName);
        return nullptr;
    }
    if (notificationName.empty()) {
        engine::Log::Error("Can't observe an unnamed notification");
        return nullptr;
    }
    SenderTable& senders = _table[notificationName];
    // Senders are keyed by address, and the center's own address stands for any sender.
    const void* key = sender ? sender : AnySenderKey();
    ListPtr& list = senders[key];
    if (!list) list = std::make_shared<HandlerList>();
    // With two handlers being walked, a third goes into the copy: the running post calls two, the
    // next one three.
    Writable(list)->handlers.push_back({handler, id});
    return &list;
}

void NotificationCenter::AddObserver(const Handler& handler, const std::string& notificationName, const engine::Object* sender) {
    Register(handler, notificationName, sender, 0);
}

engine::Subscription NotificationCenter::Observe(const Handler& handler, const std::string& notificationName,
                                                 const engine::Object* sender) {
    // Ids start at 1 because 0 marks a plain observer. The number is only used up once Register
    // accepts the call, so a rejected one leaves no trace.
    const std::uint64_t id = _lastId + 1;
    ListPtr* list = Register(handler, notificationName, sender, id);
    if (!list) return {};
    _lastId = id;
    _subscribed[id] = list;
    return engine::Subscription(_anchor, id);
}

// The index stays right if Writable copies the list, because the copy keeps the order. The id has
// to be read and dropped from _subscribed before the erase destroys the registration.
void NotificationCenter::Unregister(ListPtr& list, std::size_t index) {
    auto& handlers = Writable(list)->handlers;
    if (const std::uint64_t id = handlers[index].id) _subscribed.erase(id);
    handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(index));
}

// When now is false the id is not noted, so a post already walking the list may still call the
// handler.
void NotificationCenter::EndById(void* self, std::uint64_t id, bool now) {
    auto& center = *static_cast<NotificationCenter*>(self);
    // A walk in progress keeps its own list, where the registration may still stand
    // even if it was already removed; tell it to skip an owner that is going away.
    if (now && center._posting > 0) center._endedDuringPost.push_back(id);
    // The id is missing if the registration was already removed or all observers were dropped.
    // Returning here matters, since after a full drop the list's slot no longer exists.
    auto found = center._subscribed.find(id);
    if (found == center._subscribed.end()) return;
    ListPtr& list = *found->second;
    const auto& handlers = list->handlers;
    const auto at = std::find_if(handlers.begin(), handlers.end(), [id](const Registration& r) { return r.id == id; });
    if (at != handlers.end()) center.Unregister(list, static_cast<std::size_t>(at - handlers.begin()));
}

bool NotificationCenter::HoldsId(const void* self, std::uint64_t id) {
    return static_cast<const NotificationCenter*>(self)->_subscribed.contains(id);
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
    // Compares handlers only and takes the first match, so a handler added twice needs two
    // removals. The match may belong to a subscription; Unregister then forgets its id, and ending
    // that subscription later changes nothing.
    auto found = std::find(handlers.begin(), handlers.end(), handler);
    if (found == handlers.end()) return;
    Unregister(entry->second, static_cast<std::size_t>(found - handlers.begin()));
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
    _posting += 1;
    for (size_t i = 0; i < list->handlers.size(); ++i) {
        const Registration& r = list->handlers[i];
        if (r.id != 0 && !_endedDuringPost.empty() &&
            std::find(_endedDuringPost.begin(), _endedDuringPost.end(), r.id) != _endedDuringPost.end())
            continue;
        r.handler(sender, argument);
    }
    list->invoking -= 1;
    // Only the outermost post clears the ended ids. When a nested post takes the count from 2 to
    // 1, the outer walk may still have those registrations ahead of it.
    if (--_posting == 0) _endedDuringPost.clear();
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
    // An any-sender observer added by one of the sender's handlers is already in this list, so it
    // is called in this same post.
    auto any = name->second.find(AnySenderKey());
    if (any != name->second.end()) Deliver(any->second, sender, argument);
}

// Can run during a post: a walk holds its own pointer to its list, so dropping the table's entry
// does not end it.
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

// Counts the table's list, so changes made by handlers during a post show at once, though the
// running walk does not see them.
size_t NotificationCenter::ObserverCount(const std::string& notificationName, const engine::Object* sender) const {
    auto name = _table.find(notificationName);
    if (name == _table.end()) return 0;
    auto entry = name->second.find(sender ? static_cast<const void*>(sender) : AnySenderKey());
    return entry == name->second.end() ? 0 : entry->second->handlers.size();
}

size_t NotificationCenter::SenderCount(const std::string& notificationName) const {
    auto name = _table.find(notificationName);
    return name == _table.end() ? 0 : name->second.size();
}

namespace {
// Gives the reset entry below a non-null handler to register, since Register rejects an empty one.
void NoObserver(engine::Object*, NotificationArg) {}
}  // namespace

// Observers whose objects went with the scenes would be called into freed memory.
ENGINE_RESET_ENTRY(NotificationCenter, {"NotificationCenter observers", [] { NotificationCenter::instance().RemoveAllObservers(); },
                                        [] { NotificationCenter::instance().AddObserver(&NoObserver, "ResetRegistry.Dirty"); },
                                        [] { return NotificationCenter::instance().NameCount() == 0; }});

}  // namespace kelvane
