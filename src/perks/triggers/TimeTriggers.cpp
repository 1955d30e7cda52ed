/*
 * Raises perk triggers without a game event, either directly in the equip call or from a coroutine
 * started on the player.
 */
#include "perks/triggers/TimeTriggers.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "player/PlayerController.h"

namespace kelvane::PerkSystem::Triggers {

ENGINE_TYPE(InstantTrigger, Trigger) {}
ENGINE_TYPE(PeriodicTrigger, Trigger) { t.Field("triggerIntervalSeconds", &PeriodicTrigger::triggerIntervalSeconds); }

void InstantTrigger::OnEquip(Player::PlayerController* player) { RaiseTrigger(player ? player->gameObject() : nullptr); }

void PeriodicTrigger::OnEquip(Player::PlayerController* player) {
    if (!player) return;
    // The interval is copied here, so changing triggerIntervalSeconds later does not affect a
    // routine already running.
    player->StartCoroutine(Tick(this, _life.get(), triggerIntervalSeconds, player->gameObject()));
}

engine::Routine PeriodicTrigger::Tick(PeriodicTrigger* self, std::shared_ptr<bool> alive, float interval,
                                      engine::Ref<engine::GameObject> target) {
    for (;;) {
        co_await engine::WaitForSeconds(interval);
        // Checked after the wait, because the trigger may have gone during it and self would then
        // dangle.
        if (!*alive) co_return;
        self->RaiseTrigger(target.get());
    }
}

}  // namespace kelvane::PerkSystem::Triggers
