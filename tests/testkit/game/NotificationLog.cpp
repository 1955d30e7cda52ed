/*
 * Registers one handler per watched name on construction; each call appends to posts, which the
 * queries scan, and destruction unregisters them.
 */
#include "testkit/game/NotificationLog.h"

namespace kelvane::testkit {

NotificationLog::NotificationLog(std::vector<std::string> names) : _names(std::move(names)), _keys(_names.size()) {
    _handlers.reserve(_names.size());
    for (size_t i = 0; i < _names.size(); ++i) {
        // The handler holds the address of its key and captures this, so _keys must not be
        // resized, nor the log moved, while it is registered.
        _handlers.emplace_back(&_keys[i], [this, i](engine::Object* sender, NotificationArg arg) {
            posts.push_back({_names[i], sender, arg.AsObject()});
        });
        AddObserver(this, _handlers.back(), _names[i]);
    }
}

NotificationLog::~NotificationLog() {
    // Runs before the members are destroyed, while the handlers' keys and captured this are still
    // valid.
    for (size_t i = 0; i < _names.size(); ++i) RemoveObserver(this, _handlers[i], _names[i]);
}

std::vector<std::string> NotificationLog::Names() const {
    std::vector<std::string> out;
    for (auto& p : posts) out.push_back(p.name);
    return out;
}

int NotificationLog::Count(const std::string& name) const {
    int n = 0;
    for (auto& p : posts) n += p.name == name;
    return n;
}

}  // namespace kelvane::testkit
