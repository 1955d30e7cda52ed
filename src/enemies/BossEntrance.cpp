/*
 * Splits the entrance in two: Enter only sets a flag, and the next Update counts the entrance and
 * raises the event, so several calls before that Update play it once.
 */
#include "enemies/BossEntrance.h"

#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(BossEntrance, engine::Behaviour) {
    t.Field("bannerString", &BossEntrance::bannerString)
        .Field("onEntrance", &BossEntrance::onEntrance)
        .Method("Enter", &BossEntrance::Enter);
}

void BossEntrance::Enter() { _pending = true; }

void BossEntrance::Update() {
    if (!_pending) return;
    // Cleared before the event, so a handler that calls Enter gets another entrance next frame.
    _pending = false;
    ++_entrances;
    onEntrance.Invoke();
}

}  // namespace kelvane
