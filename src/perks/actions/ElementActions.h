#pragma once
// Actions that burn, freeze, curse, strike with thunder or shatter, and those that tune
// the elemental systems for the rest of the run.
#include <cstdint>

#include "engine/core/Object.h"
#include "perks/Action.h"

namespace kelvane {
class SoundEffectSO;
class ThunderGenerator;
}  // namespace kelvane

namespace kelvane::PerkSystem::Actions {

class ApplyBurnAction : public Action {
public:
    int32_t burnDamage = 0;
    void Activate(engine::GameObject* target) override;
};

/// Burns for a share of the curse's current blow (the name is kept as designed).
class ApplyBurnEqualToBulletDamageAction : public Action {
public:
    float damageMultiplier = 1.0f;
    void Activate(engine::GameObject* target) override;
};

/// Burns for a share of the gun's current damage (the name is kept as designed).
class ApplyBurnEqualToCurseDamageAction : public Action {
public:
    float damageMultiplier = 1.0f;
    void Activate(engine::GameObject* target) override;
};

class ApplyCurse : public Action {
public:
    void Activate(engine::GameObject* target) override;
};

class ApplyFreezeAction : public Action {
public:
    void Activate(engine::GameObject* target) override;
};

class ApplyThunderAction : public Action {
public:
    int32_t damage = 0;
    engine::Ref<ThunderGenerator> TG;
    void Activate(engine::GameObject* target) override;
};

/// A bolt on the enemy closest to the aiming cursor.
class ThunderNearCursorAction : public Action {
public:
    int32_t baseDamage = 0;
    void Activate(engine::GameObject* target) override;
};

/// A frozen target shatters: a harmful burst worth a share of its max HP.
class ShatterFrozenAction : public Action {
public:
    engine::Ref<engine::GameObject> shatterPrefab;
    float shatterPercentDamage = 0.0f;
    SoundEffectSO* soundFX = nullptr;
    void Activate(engine::GameObject* target) override;
};

class ModBurnDurationAction : public Action {
public:
    float burnDurationMulti = 0.0f;
    void Activate(engine::GameObject* target) override;
};

class ModFreezeDurationAction : public Action {
public:
    float freezeDurationMutli = 0.0f;
    void Activate(engine::GameObject* target) override;
};

class ModCurseDamageAction : public Action {
public:
    float damageMultiMod = 0.0f;
    void Activate(engine::GameObject* target) override;
};

class ModCurseDurationAction : public Action {
public:
    int32_t durationMod = 0;
    void Activate(engine::GameObject* target) override;
};

class ModThunderAreaAction : public Action {
public:
    float thunderAOEMod = 0.0f;
    void Activate(engine::GameObject* target) override;
};

}  // namespace kelvane::PerkSystem::Actions
