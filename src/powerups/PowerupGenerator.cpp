/*
 * Builds pools of powerups with a take count on each entry, draws random sets from them and counts
 * the takes down. InitPowerupPool has to run first, since it fills two of the pools and stores the
 * default count that SetCharacterPowerupPool reuses. Draws leave the pools unchanged: the caller
 * reports a choice through the matching Remove method, and only main-pool takes reach
 * takenPowerups, which PrereqsMet reads to unlock later draws.
 */
#include "powerups/PowerupGenerator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/ResetRegistry.h"
#include "engine/reflect/Reflect.h"

namespace kelvane::PowerupSystem {

ENGINE_TYPE(PowerupGenerator, engine::Behaviour) {
    t.Field("profile", &PowerupGenerator::profile).Field("devilDealProfile", &PowerupGenerator::devilDealProfile);
}

void PowerupGenerator::Awake() {
    // This runs before the duplicate check, so even a generator that is about to be destroyed
    // clears the flag.
    CanReroll = false;
    if (PowerupGenerator* live = Instance.get(); live && live != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void PowerupGenerator::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here, and the comparison keeps it from
    // clearing the live generator's reference.
    if (Instance.get() == this) Instance = nullptr;
}

std::vector<PowerupPoolItem> PowerupGenerator::GetPowerupPool(const std::vector<Powerup*>& powerups,
                                                             int32_t numTimesRepeatable) {
    std::vector<PowerupPoolItem> pool;
    pool.reserve(powerups.size());
    for (Powerup* p : powerups) pool.push_back({p, numTimesRepeatable});
    return pool;
}

void PowerupGenerator::InitPowerupPool(int32_t numTimesRepeatable) {
    powerupPool = profile ? GetPowerupPool(profile->powerupPool, numTimesRepeatable) : std::vector<PowerupPoolItem>{};
    devilPool = devilDealProfile ? GetPowerupPool(devilDealProfile->powerupPool, -1) : std::vector<PowerupPoolItem>{};
    _defaultNumTimesRepeatable = numTimesRepeatable;
    takenPowerups.clear();
}

void PowerupGenerator::SetCharacterPowerupPool(const PowerupPoolProfile* characterExclusiveProfile) {
    // A null profile leaves characterPool as it was, so a pool set earlier stays in use.
    if (!characterExclusiveProfile) return;
    characterPool = GetPowerupPool(characterExclusiveProfile->powerupPool, _defaultNumTimesRepeatable);
}

std::vector<Powerup*> PowerupGenerator::GetRandom(int32_t num) { return GetRandom(num, powerupPool); }

std::vector<Powerup*> PowerupGenerator::GetRandomCharacterProfile(int32_t num) {
    if (!characterPool || static_cast<int32_t>(characterPool->size()) < num) return GetRandom(num, powerupPool);
    return GetRandom(num, *characterPool);
}

std::vector<Powerup*> PowerupGenerator::GetRandomDevilProfile(int32_t num) { return GetRandom(num, devilPool); }

std::vector<Powerup*> PowerupGenerator::GetRandom(int32_t num, const std::vector<PowerupPoolItem>& pool) {
    std::vector<Powerup*> result;
    if (num <= 0 || pool.empty()) return result;
    // The draw as designed picks until it has num distinct eligible powerups. A pool that
    // cannot supply them would pick forever, so count what it can supply first and stop
    // there: the menus then show fewer cards.
    std::vector<const Powerup*> eligible;
    for (const PowerupPoolItem& item : pool) {
        if (!item.powerup || !PrereqsMet(item.powerup)) continue;
        // One powerup can have several entries, so each asset counts once. This must agree with
        // the IsSame test below: if more were counted here than the loop accepts, it would never
        // end.
        if (std::find(eligible.begin(), eligible.end(), item.powerup->asset()) == eligible.end())
            eligible.push_back(item.powerup->asset());
    }
    // With num 4 and 2 eligible assets, want is 2. num is positive here, so the cast cannot wrap.
    const size_t want = std::min(static_cast<size_t>(num), eligible.size());
    while (result.size() < want) {
        const PowerupPoolItem& item = pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
        if (!item.powerup) continue;
        const bool repeat = std::any_of(result.begin(), result.end(), [&](const Powerup* p) { return p->IsSame(item.powerup); });
        if (repeat || !PrereqsMet(item.powerup)) continue;
        result.push_back(item.powerup);
    }
    return result;
}

void PowerupGenerator::AddToPool(const std::vector<Powerup*>& powerups, int32_t amount) {
    // Entries are not merged: a powerup with one take left that is added again with amount 2 has
    // two entries and can be taken three times in all.
    std::vector<PowerupPoolItem> added = GetPowerupPool(powerups, amount);
    powerupPool.insert(powerupPool.end(), added.begin(), added.end());
}

bool PowerupGenerator::CountTake(std::vector<PowerupPoolItem>& pool, const Powerup* powerup) {
    if (!powerup) return false;
    auto it = std::find_if(pool.begin(), pool.end(), [&](const PowerupPoolItem& i) { return powerup->IsSame(i.powerup); });
    if (it == pool.end()) return false;
    const int32_t before = it->numTimeRepeatable;
    it->numTimeRepeatable -= 1;
    // Only the step from 1 removes the entry: 2 becomes 1 and stays, 1 is erased, and the devil
    // pool's -1 goes to -2 and never runs out.
    if (before == 1) pool.erase(it);
    return true;
}

void PowerupGenerator::RemoveFromPool(const Powerup* powerup) {
    // A take that finds no entry is not recorded, so it unlocks nothing.
    if (CountTake(powerupPool, powerup)) takenPowerups.push_back(powerup->asset());
}

void PowerupGenerator::RemoveFromCharacterPool(const Powerup* powerup) {
    if (characterPool) CountTake(*characterPool, powerup);
}

void PowerupGenerator::RemoveFromDevilPool(const Powerup* powerup) { CountTake(devilPool, powerup); }

bool PowerupGenerator::Taken(const Powerup* powerup) const {
    return powerup && std::find(takenPowerups.begin(), takenPowerups.end(), powerup->asset()) != takenPowerups.end();
}

bool PowerupGenerator::PrereqsMet(const Powerup* powerup) const {
    if (!powerup) return false;
    // On an empty list any_of gives false and all_of gives true, so this mode needs at least one
    // prerequisite listed.
    if (powerup->anyPrereqFulfill) return std::any_of(powerup->prereqs.begin(), powerup->prereqs.end(), [&](const Powerup* p) { return Taken(p); });
    return std::all_of(powerup->prereqs.begin(), powerup->prereqs.end(), [&](const Powerup* p) { return Taken(p); });
}

ENGINE_RESET(PowerupGenerator, Instance);
ENGINE_RESET(PowerupGenerator, CanReroll);

}  // namespace kelvane::PowerupSystem
