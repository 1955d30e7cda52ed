#pragma once
// Charges while fire is held, one step per cycle, and fires everything on release:
// the longer the charge, the harder, larger and more piercing the shot.
#include <cstdint>

#include "player/Shooter.h"

namespace engine {
class Transform;
}

namespace kelvane {
class SoundEffectSO;
}

namespace kelvane::Player {

class ChargedShooter : public Shooter {
public:
    /// Scaled uniformly from 0 to 1 as the charge builds.
    engine::Ref<engine::Transform> chargeUpSprite;
    /// Shown while fully charged.
    engine::Ref<engine::GameObject> maxChargeAnimationObj;
    int32_t maxCharge = 0;
    SoundEffectSO* chargeUpSFX = nullptr;
    SoundEffectSO* maxChargeSFX = nullptr;
    /// Charge steps taken; -1 before the first cycle of a press.
    int32_t _charge = -1;

    bool fireOnStop() const override { return true; }
    /// Charges one step; fires nothing.
    void Shoot(ProjectileRecipe& recipe, engine::Vector2 direction, int32_t count, float spread,
               float inaccuracy) override;
    /// Fires with the charge applied to the recipe, then discharges.
    bool OnStopShoot(ProjectileRecipe& recipe, engine::Vector2 direction, int32_t count, float spread,
                     float inaccuracy) override;

private:
    void Discharge();
};

}  // namespace kelvane::Player
