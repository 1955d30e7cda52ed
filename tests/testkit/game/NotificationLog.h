#pragma once
// Writes down the posts of the notification names it watches (from any sender), in
// order, for as long as it lives.
#include <string>
#include <vector>

#include "core/NotificationExtensions.h"

namespace kelvane::testkit {

class NotificationLog {
public:
    struct Post {
        std::string name;
        engine::Object* sender;
        engine::Object* arg;
    };

    explicit NotificationLog(std::vector<std::string> names);
    ~NotificationLog();
    NotificationLog(const NotificationLog&) = delete;
    NotificationLog& operator=(const NotificationLog&) = delete;

    /// The names posted, in order.
    std::vector<std::string> Names() const;
    int Count(const std::string& name) const;

    std::vector<Post> posts;

private:
    std::vector<std::string> _names;
    std::vector<NotificationHandler> _handlers;
    // One distinct receiver key per watched name.
    std::vector<char> _keys;
};

}  // namespace kelvane::testkit
