/*
 * Turns the gun's repeated Shoot calls into a charge counter and leaves the actual firing to
 * OnStopShoot. _charge runs from -1 (idle) through 0 (first step) to maxCharge, drives the sprite
 * scale and the full-charge object, and returns to -1 through Discharge on each release.
 */
#include "player/ChargedShooter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "frontend/audio/SoundEffectSO.h"

namespace kelvane::Player {

ENGINE_TYPE(ChargedShooter, Shooter) {
    t.Field("chargeUpSprite", &ChargedShooter::chargeUpSprite)
        .Field("maxChargeAnimationObj", &ChargedShooter::maxChargeAnimationObj)
        .Field("maxCharge", &ChargedShooter::maxCharge)
        .Field("chargeUpSFX", &ChargedShooter::chargeUpSFX)
        .Field("maxChargeSFX", &ChargedShooter::maxChargeSFX);
}

void ChargedShooter::Shoot(ProjectileRecipe&, engine::Vector2, int32_t, float, float) {
    if (_charge == maxCharge) return;
    ++_charge;
    if (engine::Transform* sprite = chargeUpSprite.get()) {
        // With maxCharge 4 the second step has _charge 1 and scale 0.25, while the first step
        // still shows scale 0. The guard covers maxCharge 0, where the first step is already the
        // full charge.
        const float s = maxCharge != 0 ? static_cast<float>(_charge) / static_cast<float>(maxCharge) : 1.0f;
        sprite->SetLocalScale({s, s, s});
    }
    if (_charge == 0 && chargeUpSFX) chargeUpSFX->Play();
    if (_charge == maxCharge) {
        if (engine::GameObject* anim = maxChargeAnimationObj.get()) anim->SetActive(true);
        if (maxChargeSFX) maxChargeSFX->Play();
    }
}

bool ChargedShooter::OnStopShoot(ProjectileRecipe& recipe, engine::Vector2 direction, int32_t count, float spread,
                                 float inaccuracy) {
    // Released before the first cycle: nothing was charged, so nothing fires. Firing
    // here would let tapping beat the cooldown, and a charge of -1 would leave the
    // shot with -1 pierces, which never runs out.
    if (_charge < 0) {
        Discharge();
        return false;
    }
    const float charge = static_cast<float>(_charge);
    // A charge of 2 doubles the damage, gives 1.5 times the size and adds 2 pierces (999 if 2 is
    // the maximum); a charge of 0 leaves damage and size unchanged.
    recipe.damage *= 1.0f + 0.5f * charge;
    recipe.size *= 1.0f + 0.25f * charge;
    recipe.piercing += _charge == maxCharge ? 999 : _charge;
    Shooter::Shoot(recipe, direction, count, spread, inaccuracy);
    Discharge();
    onShoot.Invoke();
    return true;
}

void ChargedShooter::Discharge() {
    _charge = -1;
    if (engine::Transform* sprite = chargeUpSprite.get()) sprite->SetLocalScale({0, 0, 0});
    if (engine::GameObject* anim = maxChargeAnimationObj.get()) anim->SetActive(false);
}

}  // namespace kelvane::Player
