/*
 * Decides whether a hit is dodged, by a guaranteed dodge when enough rolls have passed and by a
 * random draw otherwise.
 */
#include "player/DodgeRoller.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "player/PlayerController.h"
#include "stats/FloatExtensions.h"
#include "stats/StatsHolder.h"

namespace kelvane::Player {

DodgeRoller::DodgeRoller(PlayerController* player_) : player(player_) {}

float DodgeRoller::EffectiveChance() const {
    PlayerController* p = player.get();
    const StatsHolder* stats = p ? p->stats.get() : nullptr;
    // Modify works on a base of 1, so a result of 1.25 means a chance of 0.25.
    float chance = (stats ? (*stats)[StatType::Dodge].Modify(1.0f) : 1.0f) - 1.0f;
    chance = FloatExtensions::NotifyModifiers(chance, TweakDodgeNotification, p);
    const float cap = (stats ? (*stats)[StatType::DodgeCapMod].Modify(60.0f) : 60.0f) / 100.0f;
    if (chance < 0) return 0.0f;
    return std::min(chance, cap);
}

bool DodgeRoller::Roll() {
    const float effective = EffectiveChance();
    // At 0.25 the limit is 4: three draws raise the counter from 1 to 4 and the fourth roll must
    // dodge. Lucky draws count too.
    if (effective != 0.0f && 1.0f / effective <= static_cast<float>(_consecutiveHitCtr)) {
        _consecutiveHitCtr = 1;
        return true;
    }
    const float draw = engine::Random::Range(0.0f, 1.0f);
    _consecutiveHitCtr += 1;
    return draw < effective;
}

}  // namespace kelvane::Player
