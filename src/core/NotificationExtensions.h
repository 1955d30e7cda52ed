#pragma once
// The forms gameplay code posts and observes through: the object making the call is
// the sender of its posts. Observing without a sender observes every sender; the
// calling object is not a filter.
#include <string>

#include "core/NotificationCenter.h"

namespace kelvane {

using NotificationHandler = NotificationCenter::Handler;

/// Posts with the receiver as the sender and no argument.
void PostNotification(engine::Object* receiver, const std::string& notificationName);
/// Posts with the receiver as the sender.
void PostNotification(engine::Object* receiver, const std::string& notificationName, NotificationArg argument);

/// Observes the name from any sender.
void AddObserver(const void* receiver, const NotificationHandler& handler, const std::string& notificationName);
/// Observes the name from this sender only (null: any sender).
void AddObserver(const void* receiver, const NotificationHandler& handler, const std::string& notificationName,
                 const engine::Object* sender);
void RemoveObserver(const void* receiver, const NotificationHandler& handler, const std::string& notificationName);
void RemoveObserver(const void* receiver, const NotificationHandler& handler, const std::string& notificationName,
                    const engine::Object* sender);

/// Observes the name (from this sender only; null: any sender) for as long as the
/// returned subscription lives. The receiver's own subscriptions end with it.
engine::Subscription Observe(const void* receiver, const NotificationHandler& handler,
                             const std::string& notificationName, const engine::Object* sender = nullptr);

/// Shorthands that bind a method of the receiver as the handler.
template <class C>
void AddObserver(C* receiver, void (C::*method)(engine::Object*, NotificationArg), const std::string& notificationName,
                 const engine::Object* sender = nullptr) {
    AddObserver(receiver, NotificationHandler(receiver, method), notificationName, sender);
}
template <class C>
engine::Subscription Observe(C* receiver, void (C::*method)(engine::Object*, NotificationArg),
                             const std::string& notificationName, const engine::Object* sender = nullptr) {
    return Observe(receiver, NotificationHandler(receiver, method), notificationName, sender);
}
template <class C>
void RemoveObserver(C* receiver, void (C::*method)(engine::Object*, NotificationArg),
                    const std::string& notificationName, const engine::Object* sender = nullptr) {
    RemoveObserver(receiver, NotificationHandler(receiver, method), notificationName, sender);
}

}  // namespace kelvane
