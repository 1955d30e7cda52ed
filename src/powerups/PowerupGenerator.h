#pragma once
// The run's owner of the three powerup pools: the main pool drawn at level-ups, the
// devil-deal pool, and the selected character's exclusive pool drawn by chests.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "powerups/Powerup.h"

namespace kelvane::PowerupSystem {

class PowerupGenerator : public engine::Behaviour {
public:
    /// The live generator.
    static inline engine::Ref<PowerupGenerator> Instance;
    /// Whether the level-up menu offers its reroll button; cleared whenever a generator is created.
    static inline bool CanReroll = false;

    PowerupPoolProfile* profile = nullptr;
    PowerupPoolProfile* devilDealProfile = nullptr;
    std::vector<PowerupPoolItem> powerupPool;
    std::vector<PowerupPoolItem> devilPool;
    /// Unset until a character with an exclusive profile is chosen.
    std::optional<std::vector<PowerupPoolItem>> characterPool;
    /// Level-up takes of this run, in order: the only input of the prerequisite check.
    std::vector<const Powerup*> takenPowerups;
    int32_t _defaultNumTimesRepeatable = 0;

    /// Builds the main pool with this count and the devil pool with -1; empties takenPowerups.
    void InitPowerupPool(int32_t numTimesRepeatable);
    /// Builds the character pool with the count InitPowerupPool gave (0 before it ran).
    void SetCharacterPowerupPool(const PowerupPoolProfile* characterExclusiveProfile);

    /// num distinct eligible powerups from the main pool, in the order drawn (fewer when
    /// the pool cannot supply them).
    std::vector<Powerup*> GetRandom(int32_t num);
    /// From the character pool, or from the main pool when it is unset or too small.
    std::vector<Powerup*> GetRandomCharacterProfile(int32_t num);
    std::vector<Powerup*> GetRandomDevilProfile(int32_t num);
    /// The draw: uniform over entries, skipping repeats within the set and unmet prerequisites.
    std::vector<Powerup*> GetRandom(int32_t num, const std::vector<PowerupPoolItem>& pool);

    /// Appends one entry per listed powerup, with count amount, to the main pool.
    void AddToPool(const std::vector<Powerup*>& powerups, int32_t amount);
    /// Counts a level-up take and records it for prerequisites.
    void RemoveFromPool(const Powerup* powerup);
    void RemoveFromCharacterPool(const Powerup* powerup);
    void RemoveFromDevilPool(const Powerup* powerup);
    /// Whether the powerup's prerequisites are among the level-up takes.
    bool PrereqsMet(const Powerup* powerup) const;
    /// One entry (powerup, numTimesRepeatable) per list element, in order.
    static std::vector<PowerupPoolItem> GetPowerupPool(const std::vector<Powerup*>& powerups, int32_t numTimesRepeatable);

    void Awake() override;
    void OnDestroy() override;

private:
    bool Taken(const Powerup* powerup) const;
    /// Counts a take on the first entry of the pool for the powerup; false when none.
    static bool CountTake(std::vector<PowerupPoolItem>& pool, const Powerup* powerup);
};

}  // namespace kelvane::PowerupSystem
