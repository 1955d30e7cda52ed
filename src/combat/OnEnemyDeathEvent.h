#pragma once
// Raises onEnemyDeath for every death the health notifications report, whoever died.
#include "core/NotificationArg.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace kelvane {

class OnEnemyDeathEvent : public engine::Behaviour {
public:
    engine::Event<> onEnemyDeath;

    void Start() override;
    void OnDestroy() override;

private:
    void OnDeath(engine::Object* sender, NotificationArg arg);
    bool _listening = false;
};

}  // namespace kelvane
