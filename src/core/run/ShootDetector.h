#pragma once
// Remembers whether the gun ever fired during the run, and whether the player ever
// pressed fire themselves (rather than leaving it to automatic fire).
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/input/InputAction.h"

namespace engine {
class InputActionAsset;
}

namespace kelvane {
namespace Player {
class Gun;
}

class ShootDetector : public engine::Behaviour {
public:
    engine::Ref<Player::Gun> playerGun;
    engine::InputActionAsset* inputs = nullptr;
    engine::InputAction* _shootAction = nullptr;

    bool usedShooting() const { return _usedShooting; }
    bool usedManualShooting() const { return _usedManualShooting; }

    void Start() override;
    void OnDestroy() override;
    void OnShoot();
    void OnFirePerformed(engine::InputAction::CallbackContext& context);

private:
    bool _usedShooting = false;
    bool _usedManualShooting = false;
    engine::Subscriptions _listeners;
};

}  // namespace kelvane
