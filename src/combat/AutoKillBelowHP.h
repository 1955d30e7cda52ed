#pragma once
// Executes an enemy hit by the player once its health is at or below a share of its maximum.
#include "core/NotificationArg.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace kelvane {

class AutoKillBelowHP : public engine::Behaviour {
public:
    /// Share of the maximum HP (0.1 = 10 %).
    float autoKillPercent = 0.0f;

    void Start() override;
    void OnDestroy() override;

private:
    void OnImpact(engine::Object* sender, NotificationArg arg);
    // Only a key for removing the observer; never dereferenced.
    const engine::Object* _observed = nullptr;
};

}  // namespace kelvane
