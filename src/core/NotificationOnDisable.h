#pragma once
// Posts an editor-chosen notification when its object is switched off, with its scene
// object as the argument (so observers learn which one went away).
#include <string>

#include "engine/core/Component.h"

namespace kelvane {

class NotificationOnDisable : public engine::Behaviour {
public:
    std::string notification;

    void Start() override;
    void OnDisable() override;

    bool isInit() const { return _isInit; }

private:
    // Set on the first frame: a copy switched off before it ever ran (a pool filling up)
    // posts nothing.
    bool _isInit = false;
};

}  // namespace kelvane
