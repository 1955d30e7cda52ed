/*
 * Connects a trigger to an action: Equip hooks OnTriggered to the trigger's event, and from then
 * on each RaiseTrigger leads to the action's Activate until UnEquip drops the hook. The
 * subscription and Init come before the trigger's OnEquip, so a trigger that fires while being
 * equipped already finds a prepared action.
 */
#include "perks/PerkEffect.h"

#include "engine/reflect/Reflect.h"

namespace kelvane::PerkSystem {

ENGINE_TYPE(Trigger, void) {}
ENGINE_TYPE(Action, void) {}

ENGINE_TYPE(PerkEffect, void) {
    t.Field("limitActivations", &PerkEffect::limitActivations)
        .Field("limit", &PerkEffect::limit)
        .Field("trigger", &PerkEffect::trigger)
        .Field("action", &PerkEffect::action);
}

void Trigger::OnUnEquip(Player::PlayerController*) {}

void Trigger::RaiseTrigger(engine::GameObject* target) {
    if (Triggered.GetListenerCount() > 0) Triggered.Invoke(this, target);
}

void Action::Init() {}

void PerkEffect::Equip(Player::PlayerController* player) {
    if (!trigger || !action) return;
    // Equipping again without an UnEquip in between adds no second subscription, but the trigger's
    // OnEquip still runs each time.
    if (!_subscribed) {
        _subscribed = true;
        _triggered = trigger->Triggered.Subscribe(this, &PerkEffect::OnTriggered);
        action->Init();
    }
    trigger->OnEquip(player);
}

void PerkEffect::UnEquip(Player::PlayerController* player) {
    if (!trigger) return;
    _subscribed = false;
    _triggered.Reset();
    trigger->OnUnEquip(player);
}

void PerkEffect::OnTriggered(Trigger*, engine::GameObject* target) {
    if (limitActivations) {
        // With a limit of 2 the first two triggers run the action and the third stops here.
        // UnEquip leaves the count alone, so equipping again grants no fresh activations.
        if (_activations >= limit) return;
        _activations += 1;
    }
    if (action) action->Activate(target);
}

}  // namespace kelvane::PerkSystem
