/*
 * Turns a chosen level into changed spawner and run settings. Apply walks the list from level 0
 * and offers every target to each modifier, which overrides just the hook it needs and inherits
 * empty ones for the rest. Spawner changes are additions to the current value, so levels sum
 * instead of compounding: 0.2 and 0.3 on a base of 1 give 1.5, not 1.56. Applying the list twice
 * to the same spawners would add everything twice.
 */
#include "enemies/DifficultyModifier.h"

#include <algorithm>

#include "core/GameTimer.h"
#include "enemies/BossSpawner.h"
#include "enemies/HordeSpawner.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Reflect.h"
#include "frontend/localization/LocalizationSystem.h"
#include "player/PlayerXP.h"

namespace kelvane {

using engine::FieldRange;

ENGINE_TYPE(DifficultyModifier, engine::Asset) { t.Field("descriptionStringID", &DifficultyModifier::descriptionStringID); }
// Percent fields may be negative (an easier level), but never so far that a multiplier
// could reach zero in one step.
ENGINE_TYPE(SmallEnemyHPModifier, DifficultyModifier) {
    // A fraction, not whole percent: 0.25 means a quarter more. At the lower bound a multiplier of
    // 1 drops to 0.1.
    t.Field("additionalHPPercent", &SmallEnemyHPModifier::additionalHPPercent, FieldRange::Between(-0.9, 10));
}
ENGINE_TYPE(SmallEnemySpeedModifier, DifficultyModifier) {
    t.Field("additionalSpeedPercent", &SmallEnemySpeedModifier::additionalSpeedPercent, FieldRange::Between(-0.9, 10));
}
ENGINE_TYPE(SmallEnemySpawnModifier, DifficultyModifier) {
    t.Field("additionalSpawnRatePercent", &SmallEnemySpawnModifier::additionalSpawnRatePercent,
            FieldRange::Between(-0.9, 10));
}
ENGINE_TYPE(EliteHPModifier, DifficultyModifier) {
    t.Field("additionalHPPercent", &EliteHPModifier::additionalHPPercent, FieldRange::Between(-0.9, 10));
}
ENGINE_TYPE(EliteSpeedModifier, DifficultyModifier) {
    t.Field("additionalSpeedPercent", &EliteSpeedModifier::additionalSpeedPercent, FieldRange::Between(-0.9, 10));
}
ENGINE_TYPE(EliteDamageModifier, DifficultyModifier) {
    // Whole damage points added to the elite damage, not a fraction of it.
    t.Field("additionalDamage", &EliteDamageModifier::additionalDamage, FieldRange::Between(-100, 100));
}
ENGINE_TYPE(EnemyDamageModifierAfterTime, DifficultyModifier) {
    t.Field("additionalDamage", &EnemyDamageModifierAfterTime::additionalDamage, FieldRange::Between(-100, 100))
        .Field("timeRemainingToActivate", &EnemyDamageModifierAfterTime::timeRemainingToActivate, FieldRange::AtLeast(0));
}
ENGINE_TYPE(BossHPModifier, DifficultyModifier) {
    t.Field("additionalHPPercent", &BossHPModifier::additionalHPPercent, FieldRange::Between(-0.9, 10));
}
ENGINE_TYPE(BossDamageModifier, DifficultyModifier) {
    t.Field("additionalDamage", &BossDamageModifier::additionalDamage, FieldRange::Between(-100, 100));
}
ENGINE_TYPE(BossCDRModifier, DifficultyModifier) {
    t.Field("cooldownReduction", &BossCDRModifier::cooldownReduction, FieldRange::Between(-0.9, 10));
}
ENGINE_TYPE(ReducePowerupChoicesModifier, DifficultyModifier) {
    // A negative amount gives more choices instead of fewer.
    t.Field("amountToReduce", &ReducePowerupChoicesModifier::amountToReduce, FieldRange::Between(-10, 10));
}
ENGINE_TYPE(ReduceXPModifier, DifficultyModifier) {
    // A full reduction would stop levelling for good.
    t.Field("xpReduction", &ReduceXPModifier::xpReduction, FieldRange::Between(0, 0.95));
}
ENGINE_TYPE(DifficultyModList, engine::Asset) { t.Field("mods", &DifficultyModList::mods); }

std::string DifficultyModifier::description() const {
    return LocalizationSystem::GetLocalizedValue(descriptionStringID.key);
}

void SmallEnemyHPModifier::ModifyHordeSpawner(HordeSpawner& h) const { h.healthMultiplier += additionalHPPercent; }
void SmallEnemySpeedModifier::ModifyHordeSpawner(HordeSpawner& h) const { h.speedMultiplier += additionalSpeedPercent; }
// Enlarges the batches and leaves their cooldown alone: 0.5 raises the multiplier to 1.5, and a
// batch of 5 becomes 7 after rounding down.
void SmallEnemySpawnModifier::ModifyHordeSpawner(HordeSpawner& h) const {
    h.spawnRateMulitplier += additionalSpawnRatePercent;
}
void EliteHPModifier::ModifyHordeSpawner(HordeSpawner& h) const { h.eliteHealthMultiplier += additionalHPPercent; }
void EliteSpeedModifier::ModifyHordeSpawner(HordeSpawner& h) const { h.eliteSpeedMultiplier += additionalSpeedPercent; }
void EliteDamageModifier::ModifyHordeSpawner(HordeSpawner& h) const { h.eliteDamage += additionalDamage; }

namespace {
// Waits on the horde spawner's own coroutine, then raises the damage once for the rest of the run.
engine::Routine RaiseDamageLate(HordeSpawner* horde, int32_t damage, float remaining) {
    // The run timer takes the map's limit on the first frame.
    co_await engine::NextFrame();
    const GameTimer* timer = GameTimer::SharedInstance.get();
    const float limit = timer ? timer->timeLimit : 0.0f;
    // With a limit of 600 s and 60 s remaining, the wait is 540 s. The clamp turns a missing
    // timer, or a remaining time longer than the limit, into no wait, so the raise then comes
    // right at the start.
    co_await engine::WaitForSeconds(std::max(0.0f, limit - remaining));
    // Spawn copies this value into each normal enemy, so those already on the field keep their old
    // damage; elites use eliteDamage and are not affected.
    horde->enemyDamage += damage;
}
}  // namespace

void EnemyDamageModifierAfterTime::ModifyHordeSpawner(HordeSpawner& h) const {
    // Unlike the other modifiers, this one changes nothing during Apply itself; the addition lands
    // later, on top of whatever the levels have set by then.
    h.StartCoroutine(RaiseDamageLate(&h, additionalDamage, timeRemainingToActivate));
}

void BossHPModifier::ModifyBossSpawner(BossSpawner& b) const { b.healthMultiplier += additionalHPPercent; }
void BossDamageModifier::ModifyBossSpawner(BossSpawner& b) const { b.enemyDamage += additionalDamage; }
// Added to a divisor, so the effect is less than the number suggests: 0.25 gives a rate of 1.25,
// and a cooldown of 10 s becomes 8 s, a fifth shorter.
void BossCDRModifier::ModifyBossSpawner(BossSpawner& b) const { b.cooldownRate += cooldownReduction; }

void ReducePowerupChoicesModifier::ModifyGame(const DifficultyGameTarget& g) const {
    if (g.numPowerupChoices) *g.numPowerupChoices -= amountToReduce;
}

void ReduceXPModifier::ModifyGame(const DifficultyGameTarget& g) const {
    // Multiplies the reduction by 1 - value and raises the stat's change event.
    if (g.playerXP) g.playerXP->xpMultiplier.AddMultiplierReduction(1.0f - xpReduction);
}

void DifficultyModList::Apply(int level, HordeSpawner* horde, BossSpawner* boss, const DifficultyGameTarget& game) const {
    // With five entries, level 7 stops at index 4. A negative level or an empty list gives -1, and
    // the loop does not run.
    const int last = std::min(level, maxLevel());
    for (int i = 0; i <= last; ++i) {
        const DifficultyModifier* m = mods[static_cast<size_t>(i)];
        // An empty slot still takes up its level, so the levels after it keep their numbers.
        if (!m) continue;
        if (horde) m->ModifyHordeSpawner(*horde);
        if (boss) m->ModifyBossSpawner(*boss);
        // Called even without spawners; the overrides check the pointers inside the target
        // themselves.
        m->ModifyGame(game);
    }
}

}  // namespace kelvane
