/*
 * Turns a rune's list of stat changes into calls on the player's StatsHolder, once per level. One
 * rune applies its list for good at Init; the other applies and withdraws it as health crosses
 * half. Both go through ApplyLevels, which also refreshes the hearts and scaled areas that depend
 * on the changed stats.
 */
#include "meta/runes/StatRunes.h"

#include "engine/reflect/Reflect.h"
#include "player/PlayerController.h"
#include "engine/core/Runtime.h"
#include "player/PlayerHealth.h"
#include "player/StatModHealth.h"
#include "stats/StatModTransformScale.h"
#include "stats/StatsHolder.h"

namespace kelvane::RuneSystem {

ENGINE_TYPE_NAMED("RuneSystem.StatRune", StatRune, Rune) { t.Field("statChanges", &StatRune::statChanges); }
ENGINE_TYPE_NAMED("RuneSystem.HPThresholdStatRune", HPThresholdStatRune, Rune) {
    t.Field("statChanges", &HPThresholdStatRune::statChanges);
}

Player::PlayerHealth* HealthOf(Player::PlayerController* player) {
    engine::GameObject* holder = player ? player->playerHealth.get() : nullptr;
    return holder ? holder->GetComponent<Player::PlayerHealth>() : nullptr;
}

void ApplyLevels(Player::PlayerController* player, const std::vector<StatChange>& changes, int32_t level, bool remove) {
    StatsHolder* stats = player ? player->stats.get() : nullptr;
    if (!stats) return;
    for (const StatChange& c : changes) {
        // A change is repeated, not multiplied: level 3 makes three Apply calls, and withdrawing
        // takes three Withdraw calls at the same level.
        for (int32_t i = 0; i < level; ++i) remove ? c.Withdraw(*stats) : c.Apply(*stats);
        // Runes apply on the battle's first frame, before the stat's own followers may
        // have started listening: bring the hearts and the scaled areas up to date now.
        if (c.type == StatType::MaxHP) {
            if (auto* follower = player->GetComponentInChildren<Player::StatModHealth>(true)) follower->Refresh();
        } else if (c.type == StatType::CharacterSize || c.type == StatType::PickupRange || c.type == StatType::VisionRange) {
            // Matching the holder as well as the stat type leaves areas that follow other stats
            // alone.
            for (StatModTransformScale* follower : engine::FindObjectsOfType<StatModTransformScale>())
                if (follower->statType == c.type && follower->stats.get() == stats) follower->Refresh();
        }
    }
}

void StatRune::Init() { ApplyLevels(player.get(), statChanges, level); }

void HPThresholdStatRune::Init() {
    statsActive = false;
    playerHealth = HealthOf(player.get());
    if (Player::PlayerHealth* h = playerHealth.get()) _health = h->onHealthChangedTo.Subscribe(this, &HPThresholdStatRune::OnHealthChanged);
}

void HPThresholdStatRune::OnHealthChanged(int hp) {
    const Player::PlayerHealth* h = playerHealth.get();
    if (!h) return;
    // Integer division rounds half down: with a maximum of 5 the bonus is on at 2 hearts and off
    // at 3.
    const bool activeNow = hp <= h->maxHP() / 2;
    // Acting only on a change of state keeps repeated reports from stacking the bonus or
    // withdrawing it twice.
    if (activeNow == statsActive) return;
    ApplyLevels(player.get(), statChanges, level, !activeNow);
    statsActive = activeNow;
}

}  // namespace kelvane::RuneSystem
