/*
 * Follows one stat of a StatsHolder and writes it to the transform as a uniform scale. Start only
 * subscribes, so changes made earlier need a Refresh call to show.
 */
#include "stats/StatModTransformScale.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "stats/StatsHolder.h"

namespace kelvane {

ENGINE_TYPE(StatModTransformScale, engine::Behaviour) {
    t.Field("statType", &StatModTransformScale::statType)
        .Field("stats", &StatModTransformScale::stats)
        .Field("maxScale", &StatModTransformScale::maxScale);
}

void StatModTransformScale::Start() {
    StatsHolder* holder = stats.get();
    if (!holder) return;
    _statChanges = (*holder)[statType].ChangedEvent.Subscribe(this, &StatModTransformScale::OnStatChanged);
}

void StatModTransformScale::Refresh() {
    if (StatsHolder* holder = stats.get()) OnStatChanged(&(*holder)[statType]);
}

void StatModTransformScale::OnDestroy() {
    _statChanges.Reset();
}

void StatModTransformScale::OnStatChanged(StatMod* mod) {
    // Base 1 turns the stat into a scale factor: a bonus of 0.5 alone gives 1.5, or 1.2 if
    // maxScale is 1.2.
    const float s = std::min(maxScale, mod->Modify(1.0f));
    transform()->SetLocalScale({s, s, s});
}

}  // namespace kelvane
