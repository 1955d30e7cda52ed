#pragma once
// Keeps the player's sprite flashing for as long as the player is invincible (after a
// hit, during the shield's grace, under invincibility perks), so a player can see when
// contacts are harmless again.
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace kelvane {
class BoolToggle;
}

namespace kelvane::Player {

class PlayerFlasher;
class PlayerHealth;

class InvincibilityFlash : public engine::Behaviour {
public:
    /// Found in the parents on the first frame when not set.
    engine::Ref<PlayerHealth> health;
    engine::Ref<PlayerFlasher> flasher;

    /// Listens while enabled; switched off, it lets go of the flasher.
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnInvincibleChanged(BoolToggle* toggle, bool on);
    engine::Subscription _watch;
    // One hold on the flasher while invincible, handed back when it ends.
    bool _holding = false;
};

}  // namespace kelvane::Player
