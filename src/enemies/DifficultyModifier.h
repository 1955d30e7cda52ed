#pragma once
// Darkness: one modifier per level, each nudging one setting of the horde spawner, the
// boss spawner or the run. Choosing level L applies levels 0..L in order at run start.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/Asset.h"
#include "frontend/localization/LocalizedString.h"

namespace kelvane {

class BossSpawner;
class HordeSpawner;
namespace Player {
class PlayerXP;
}

/// The parts of the run controller a level may change. The controller lives in a later
/// layer, so the initializer hands these over instead of the controller itself.
struct DifficultyGameTarget {
    int32_t* numPowerupChoices = nullptr;
    Player::PlayerXP* playerXP = nullptr;
};

/// A plain modifier is a level that changes nothing.
class DifficultyModifier : public engine::Asset {
public:
    LocalizedString descriptionStringID;
    /// The description in the current language.
    std::string description() const;

    virtual void ModifyHordeSpawner(HordeSpawner&) const {}
    virtual void ModifyBossSpawner(BossSpawner&) const {}
    virtual void ModifyGame(const DifficultyGameTarget&) const {}
};

class SmallEnemyHPModifier : public DifficultyModifier {
public:
    float additionalHPPercent = 0;
    void ModifyHordeSpawner(HordeSpawner& h) const override;
};

class SmallEnemySpeedModifier : public DifficultyModifier {
public:
    float additionalSpeedPercent = 0;
    void ModifyHordeSpawner(HordeSpawner& h) const override;
};

class SmallEnemySpawnModifier : public DifficultyModifier {
public:
    float additionalSpawnRatePercent = 0;
    void ModifyHordeSpawner(HordeSpawner& h) const override;
};

class EliteHPModifier : public DifficultyModifier {
public:
    float additionalHPPercent = 0;
    void ModifyHordeSpawner(HordeSpawner& h) const override;
};

class EliteSpeedModifier : public DifficultyModifier {
public:
    float additionalSpeedPercent = 0;
    void ModifyHordeSpawner(HordeSpawner& h) const override;
};

class EliteDamageModifier : public DifficultyModifier {
public:
    int32_t additionalDamage = 0;
    void ModifyHordeSpawner(HordeSpawner& h) const override;
};

/// Late danger: the horde hits harder once only timeRemainingToActivate seconds of the
/// run are left; enemies spawned from then on carry the extra damage.
class EnemyDamageModifierAfterTime : public DifficultyModifier {
public:
    int32_t additionalDamage = 0;
    float timeRemainingToActivate = 0;
    void ModifyHordeSpawner(HordeSpawner& h) const override;
};

class BossHPModifier : public DifficultyModifier {
public:
    float additionalHPPercent = 0;
    void ModifyBossSpawner(BossSpawner& b) const override;
};

class BossDamageModifier : public DifficultyModifier {
public:
    int32_t additionalDamage = 0;
    void ModifyBossSpawner(BossSpawner& b) const override;
};

/// Boss special cooldowns are divided by the spawner's cooldown rate.
class BossCDRModifier : public DifficultyModifier {
public:
    float cooldownReduction = 0;
    void ModifyBossSpawner(BossSpawner& b) const override;
};

class ReducePowerupChoicesModifier : public DifficultyModifier {
public:
    int32_t amountToReduce = 0;
    void ModifyGame(const DifficultyGameTarget& g) const override;
};

/// Shrinks every experience gain by the fraction xpReduction.
class ReduceXPModifier : public DifficultyModifier {
public:
    float xpReduction = 0;
    void ModifyGame(const DifficultyGameTarget& g) const override;
};

/// The darkness ladder: mods[i] is level i.
class DifficultyModList : public engine::Asset {
public:
    std::vector<DifficultyModifier*> mods;
    /// The highest level there is (-1 for an empty list).
    int maxLevel() const { return static_cast<int>(mods.size()) - 1; }
    /// Levels 0..level, in order, each onto the horde, then the boss, then the run.
    /// A negative level applies nothing; levels past the list stop at its end.
    void Apply(int level, HordeSpawner* horde, BossSpawner* boss, const DifficultyGameTarget& game) const;
};

}  // namespace kelvane
