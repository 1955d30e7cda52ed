#pragma once
// Runes that change the player's stats: for the whole run, or only while the player
// is down to half health or less. Each change counts once per level.
#include <vector>

#include "engine/core/Subscription.h"
#include "meta/Rune.h"
#include "stats/StatChange.h"

namespace kelvane::Player {
class PlayerHealth;
}

namespace kelvane::RuneSystem {

class StatRune : public Rune {
public:
    std::vector<StatChange> statChanges;
    void Init() override;
};

class HPThresholdStatRune : public Rune {
public:
    std::vector<StatChange> statChanges;
    bool statsActive = false;
    engine::Ref<Player::PlayerHealth> playerHealth;

    void Init() override;
    void OnDestroy() override { _health.Reset(); }

private:
    void OnHealthChanged(int hp);
    engine::Subscription _health;
};

/// Applies every change level times to the player's stats (the stat listeners on the
/// player refresh hearts and scales at once); remove = true withdraws them again.
void ApplyLevels(Player::PlayerController* player, const std::vector<StatChange>& changes, int32_t level, bool remove = false);
/// The player's hearts.
Player::PlayerHealth* HealthOf(Player::PlayerController* player);

}  // namespace kelvane::RuneSystem
