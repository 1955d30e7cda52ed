#pragma once
// Remembers whether the player was hurt at any time during the run.
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace kelvane {
namespace Player {
class PlayerHealth;
}

class HitlessDetector : public engine::Behaviour {
public:
    engine::Ref<Player::PlayerHealth> playerHealth;

    bool hitless() const { return _hitless; }

    void Start() override;
    void OnDestroy() override;
    void OnHurt();

private:
    void Listen();
    bool _hitless = false;
    engine::Subscription _hurts;
};

}  // namespace kelvane
