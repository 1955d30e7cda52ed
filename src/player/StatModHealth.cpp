/*
 * Recomputes the health maximum through one handler, which runs on the stat's change event and can
 * also be run directly with Refresh.
 */
#include "player/StatModHealth.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Reflect.h"
#include "player/PlayerHealth.h"
#include "stats/StatsHolder.h"

namespace kelvane::Player {

ENGINE_TYPE(StatModHealth, engine::Behaviour) {
    t.Field("stats", &StatModHealth::stats).Field("health", &StatModHealth::health).Field("maxHP", &StatModHealth::maxHP);
}

void StatModHealth::Start() {
    StatsHolder* holder = stats.get();
    if (!holder) return;
    _maxHPStat = (*holder)[StatType::MaxHP].ChangedEvent.Subscribe(this, &StatModHealth::OnMaxHPStatChanged);
}

void StatModHealth::Refresh() {
    if (StatsHolder* holder = stats.get()) OnMaxHPStatChanged(&(*holder)[StatType::MaxHP]);
}

void StatModHealth::OnDestroy() { _maxHPStat.Reset(); }

void StatModHealth::OnMaxHPStatChanged(StatMod* mod) {
    PlayerHealth* h = health.get();
    if (!h || !mod) return;
    // Starting from the base maximum keeps repeated events from compounding. A modified value of
    // 4.4 rounds up to 5, and 23 is cut to a maxHP of 20.
    const auto grown = static_cast<int32_t>(std::ceil(mod->Modify(static_cast<float>(h->baseMaxHP()))));
    h->SetMaxHP(std::min(maxHP, grown));
}

}  // namespace kelvane::Player
