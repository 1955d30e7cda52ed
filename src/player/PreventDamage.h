#pragma once
// The holy shield: keeps the player's health protected against one hit, then recharges
// for finalCooldown seconds after each prevented hit.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "stats/StatMod.h"

namespace kelvane::Player {

class PlayerHealth;

class PreventDamage : public engine::Behaviour {
public:
    /// Seconds the shield needs to recharge, before cooldownRate.
    float cooldownTime = 10.0f;
    /// Shortens the recharge; fresh on the first frame.
    StatMod cooldownRate;
    engine::Event<> OnDamagePrevented;
    engine::Event<> OnCooldownDone;
    /// The player's health, found through the parent player controller on the first frame.
    engine::Ref<PlayerHealth> playerHealth;
    /// Id of the running recharge, 0 when none.
    uint64_t _waitCooldownCoroutine = 0;
    /// Seconds recharged so far.
    float _timer = 0.0f;

    bool isActive() const { return _isActive; }
    /// cooldownTime shrunk by cooldownRate.
    float finalCooldown() const { return cooldownRate.ModifyInverse(cooldownTime); }
    /// While recharging, moves the recharge on by seconds.
    void ReduceCDTimer(float seconds);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnHealthPreventedDamage();
    void Charge();
    engine::Routine Recharge(bool withInvincibility);
    bool _isActive = false;
    bool _started = false;
    bool _holdsInvincibility = false;
    // A recharge cut off by deactivation picks up again when the shield comes back.
    bool _rechargeInterrupted = false;
    engine::Subscription _damagePrevented;
};

}  // namespace kelvane::Player
