#pragma once
// Every player hit on an enemy takes this much more, as an untyped change.
#include <cstdint>

#include "core/NotificationArg.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace kelvane {

class FlatDamageUp : public engine::Behaviour {
public:
    int32_t damage = 0;

    void Start() override;
    void OnDestroy() override;

private:
    void OnImpact(engine::Object* sender, NotificationArg arg);
    // Only a key for removing the observer; never dereferenced.
    const engine::Object* _observed = nullptr;
};

}  // namespace kelvane
