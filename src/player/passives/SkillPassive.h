#pragma once
// Character passives: the skills on the "Skill" input (the shadow-clone dash and the
// ammunition spray), the add-ons that react to the dash, and the free reroll.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/input/InputAction.h"

namespace engine {
class InputActionAsset;
}

namespace kelvane {
class Harmful;
class SoundEffectSO;
class SpriteTrail;
class TimeToLive;
}  // namespace kelvane

namespace kelvane::Player {
class Ammo;
class Gun;
class PlayerController;
class Shooter;

/// An active skill: on "Skill", outside its cooldown and the pause, it starts the
/// cooldown and performs.
class SkillPassive : public engine::Behaviour {
public:
    /// Where "Skill" is looked up; the player's own actions when unset.
    engine::InputActionAsset* inputs = nullptr;
    float cooldown = 0.0f;
    SoundEffectSO* soundFX = nullptr;
    engine::InputAction* _skillAction = nullptr;
    /// Seconds of cooldown left.
    float _timer = 0.0f;

    virtual void Init() {}
    virtual void PerformSkill() = 0;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The player controller at the root of this object's hierarchy.
    PlayerController* RootPlayer() const;

private:
    void OnSkill(engine::InputAction::CallbackContext& ctx);
    engine::Subscription _skill;
};

/// A dash that leaves a shadow clone behind: fast, unable to shoot, invincible until
/// 0.3 s after the speed boost ends.
class ShadowClonePassive : public SkillPassive {
public:
    static constexpr float kInvincibleAfter = 0.3f;
    float dashSpeedMulti = 1.0f;
    float dashDuration = 0.0f;
    engine::Ref<engine::GameObject> shadowClone;
    engine::Ref<TimeToLive> shadowCloneLifetime;
    /// The afterimages; the trail under the player's sprite when unset.
    engine::Ref<SpriteTrail> spriteTrail;
    engine::Event<> onUse;
    engine::Event<> onEnd;
    engine::Ref<PlayerController> player;

    void Init() override;
    void PerformSkill() override;
    void OnDestroy() override;

private:
    engine::Routine Dash();
};

/// Empties the magazine in a spray of shots in random directions.
class DumpAmmoPassive : public SkillPassive {
public:
    float shotCDMultiplier = 1.0f;
    /// Fires the spray's shots; its own, not the gun's.
    engine::Ref<Shooter> shooter;
    engine::Ref<PlayerController> player;
    engine::Ref<Ammo> ammo;
    engine::Ref<Gun> myGun;
    bool _isSpraying = false;

    void Init() override;
    void PerformSkill() override;

private:
    engine::Routine Spray();
    void ShootAtRandom();
};

/// Makes the dash's clone harm what it touches, with a share of the gun's damage.
class DamageOnShadowCloneDash : public engine::Behaviour {
public:
    engine::Ref<Harmful> harm;
    float damageMultiplier = 1.0f;
    engine::Ref<Gun> gun;
    engine::Ref<ShadowClonePassive> shadowClone;

    void Start() override;
    void OnDestroy() override;

private:
    void OnUse();
    engine::Subscription _use;
};

/// Refills the magazine on every dash.
class ReloadOnShadowCloneDash : public engine::Behaviour {
public:
    engine::Ref<ShadowClonePassive> shadowClone;
    engine::Ref<Ammo> ammo;

    void Start() override;
    void OnDestroy() override;

private:
    void OnUse();
    engine::Subscription _use;
};

/// Offers the reroll button at every level-up of the run.
class RerollPassive : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace kelvane::Player
