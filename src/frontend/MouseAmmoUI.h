#pragma once
// The rounds left in the magazine, shown beside the aiming cursor during the fight.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace kelvane {
namespace Player {
class Ammo;
}

class MouseAmmoUI : public engine::Behaviour {
public:
    /// The player's magazine; the live player's when not set.
    engine::Ref<Player::Ammo> ammo;
    engine::Ref<engine::Text> ammoTMP;
    /// Filled in proportion to the rounds left.
    engine::Ref<engine::Image> fill;

    void OnEnable() override;
    void OnDisable() override;
    void OnAmmoChanged(int32_t value);
    /// Shows the magazine as it is now.
    void Refresh();

private:
    engine::Ref<Player::Ammo> _listened;
    engine::Subscriptions _ammoListeners;
};

}  // namespace kelvane
