#pragma once
// Posts a notification named in content, with the other object, when a collision begins.
#include <string>

#include "engine/core/Component.h"

namespace kelvane {

class NotificationOnCollision : public engine::Behaviour {
public:
    std::string notification;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace kelvane
