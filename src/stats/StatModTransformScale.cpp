/*
 * Subscribes to one stat's ChangedEvent in Start and sets a uniform scale each time it is raised.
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
    // Points into the holder's own table, so it is valid only while the holder lives;
    // _listenedHolder is kept to test that.
    _listened = &(*holder)[statType];
    _listenedHolder = holder;
    _listened->ChangedEvent.AddListener(this, &StatModTransformScale::OnStatChanged);
}

void StatModTransformScale::OnDestroy() {
    // The holder may already be gone when the whole player is torn down.
    if (_listened && _listenedHolder) _listened->ChangedEvent.RemoveListener(this, &StatModTransformScale::OnStatChanged);
    _listened = nullptr;
}

void StatModTransformScale::OnStatChanged(StatMod* mod) {
    // With a base of 1, a +50 % bonus gives 1.5; a maxScale of 1.2 would hold it at 1.2.
    const float s = std::min(maxScale, mod->Modify(1.0f));
    transform()->SetLocalScale({s, s, s});
}

}  // namespace kelvane
