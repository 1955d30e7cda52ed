#pragma once
// Actions that tune a character's passive, or move the player by its cursor.
#include "engine/core/Object.h"
#include "perks/Action.h"

namespace kelvane::Player {
class PlayerController;
class ShootingCursor;
}  // namespace kelvane::Player

namespace kelvane::PerkSystem::Actions {

/// One more projectile per volley of the deer form.
class DasherSpecialProjectileAction : public Action {
public:
    void Activate(engine::GameObject* target) override;
};

/// Quickens the ammunition spray: its shot spacing is divided by (1 + shotCDR).
class DevuSpecialCDR : public Action {
public:
    float shotCDR = 0.0f;
    void Activate(engine::GameObject* target) override;
};

/// The holy shield recharges faster by additionalCDR.
class HolyShieldCDRAction : public Action {
public:
    float additionalCDR = 0.0f;
    void Activate(engine::GameObject* target) override;
};

/// Moves the player the fraction distance of the way to the aiming cursor.
class TeleportTowardsCursorAction : public Action {
public:
    float distance = 0.0f;
    engine::Ref<Player::PlayerController> player;
    engine::Ref<Player::ShootingCursor> SC;
    void Init() override;
    void Activate(engine::GameObject* target) override;
};

}  // namespace kelvane::PerkSystem::Actions
