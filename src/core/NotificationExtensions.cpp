/*
 * Forwards gameplay calls to the one shared NotificationCenter. In posts the first argument
 * becomes the sender; in the observing and removing forms it is ignored, so a registration is
 * identified by handler, name and sender alone.
 */
#include "core/NotificationExtensions.h"

namespace kelvane {

// A null receiver posts without a sender, so only any-sender observers are called.
void PostNotification(engine::Object* receiver, const std::string& notificationName) {
    NotificationCenter::instance().PostNotification(notificationName, receiver, nullptr);
}

void PostNotification(engine::Object* receiver, const std::string& notificationName, NotificationArg argument) {
    NotificationCenter::instance().PostNotification(notificationName, receiver, argument);
}

void AddObserver(const void*, const NotificationHandler& handler, const std::string& notificationName) {
    NotificationCenter::instance().AddObserver(handler, notificationName, nullptr);
}

void AddObserver(const void*, const NotificationHandler& handler, const std::string& notificationName,
                 const engine::Object* sender) {
    NotificationCenter::instance().AddObserver(handler, notificationName, sender);
}

engine::Subscription Observe(const void*, const NotificationHandler& handler, const std::string& notificationName,
                             const engine::Object* sender) {
    return NotificationCenter::instance().Observe(handler, notificationName, sender);
}

void RemoveObserver(const void*, const NotificationHandler& handler, const std::string& notificationName) {
    NotificationCenter::instance().RemoveObserver(handler, notificationName, nullptr);
}

// The sender has to match the one given when observing: a handler registered for one sender is not
// found under null, nor the other way round.
void RemoveObserver(const void*, const NotificationHandler& handler, const std::string& notificationName,
                    const engine::Object* sender) {
    NotificationCenter::instance().RemoveObserver(handler, notificationName, sender);
}

}  // namespace kelvane
