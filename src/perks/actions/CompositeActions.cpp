/*
 * Runs an inner action in a different place or at a different time than its trigger. The area
 * variant calls it at once for each collider found, while the delayed and repeated ones hand it to
 * a coroutine started through StartOnPlayer. Those coroutines hold a raw pointer to the inner
 * action, which the wrapper owns, so they also carry the wrapper's life token and test it before
 * each use.
 */
#include "perks/actions/CompositeActions.h"

#include "combat/pools/TagLayerUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/Reflect.h"
#include "perks/actions/PlayerRoutines.h"

namespace kelvane::PerkSystem::Actions {

ENGINE_TYPE(WrappingAction, Action) { t.Field("action", &WrappingAction::action); }
ENGINE_TYPE(AreaTargetAction, WrappingAction) { t.Field("range", &AreaTargetAction::range); }
ENGINE_TYPE(DelayActivateAction, WrappingAction) { t.Field("delayTime", &DelayActivateAction::delayTime, engine::FieldRange::AtLeast(0)); }
ENGINE_TYPE(RepeatAction, WrappingAction) {
    t.Field("numOfActivations", &RepeatAction::numOfActivations)
        .Field("delayBetweenActivations", &RepeatAction::delayBetweenActivations);
}

void WrappingAction::Init() {
    if (action) action->Init();
}

void AreaTargetAction::Activate(engine::GameObject* target) {
    if (!target || !action) return;
    const engine::Vector3 p = target->transform()->position();
    const int mask = static_cast<int>(TagLayerUtil::Mask(TagLayerUtil::Enemy));
    // The loop goes by collider, not by enemy: an object with two matching colliders in range gets
    // the inner action twice. The target's own position is the centre.
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll({p.x, p.y}, range, mask))
        if (c) action->Activate(c->gameObject());
}

namespace {
// An empty Ref cannot tell "never had a target" from "the target is gone", so hadTarget records
// which it was at the start. Without a target from the outset, the inner action still runs and
// receives null.
engine::Routine Delayed(Action* inner, engine::Ref<engine::GameObject> target, bool hadTarget, float delay,
                        std::shared_ptr<bool> alive) {
    co_await engine::WaitForSeconds(delay);
    // A target that went away in the meantime is not handed on as if it were null.
    if (!*alive || (hadTarget && !target)) co_return;
    inner->Activate(target.get());
}

engine::Routine Repeated(Action* inner, engine::Ref<engine::GameObject> target, bool hadTarget, int32_t times,
                         float delay, std::shared_ptr<bool> alive) {
    // The first activation comes before any wait. Three times with a delay of 0.5 run at about 0,
    // 0.5 and 1 second, and a last wait follows. Zero or fewer times do nothing.
    for (int32_t i = 0; i < times; ++i) {
        // Checked in each round, because the wrapper or the target may disappear during the wait
        // before it.
        if (!*alive || (hadTarget && !target)) co_return;
        inner->Activate(target.get());
        co_await engine::WaitForSeconds(delay);
    }
}
}  // namespace

void DelayActivateAction::Activate(engine::GameObject* target) {
    if (!action) return;
    StartOnPlayer(Delayed(action.get(), target, target != nullptr, delayTime, aliveToken()));
}

void RepeatAction::Activate(engine::GameObject* target) {
    if (!action) return;
    StartOnPlayer(Repeated(action.get(), target, target != nullptr, numOfActivations, delayBetweenActivations, aliveToken()));
}

}  // namespace kelvane::PerkSystem::Actions
