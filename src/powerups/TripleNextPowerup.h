#pragma once
// The next powerup taken from any menu is taken three times: once by the menu, twice more
// here as repeat takes. The extra takes make no pool call.
#include "core/NotificationArg.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"

namespace kelvane::PowerupSystem {

class TripleNextPowerup : public engine::Behaviour {
public:
    bool used = false;

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine ObserveNextFrame();
    void OnPowerupApplied(engine::Object* sender, NotificationArg arg);
    engine::Subscription _applied;
};

}  // namespace kelvane::PowerupSystem
