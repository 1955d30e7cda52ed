/*
 * Waits for one applied powerup, equips it twice more through PlayerPerks and then destroys its
 * own object. Start subscribes a frame late through the coroutine, and OnDestroy drops the
 * subscription.
 */
#include "powerups/TripleNextPowerup.h"

#include "core/NotificationExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "player/PlayerController.h"
#include "powerups/PlayerPerks.h"
#include "powerups/Powerup.h"

namespace kelvane::PowerupSystem {

ENGINE_TYPE(TripleNextPowerup, engine::Behaviour) { t.Field("used", &TripleNextPowerup::used); }

void TripleNextPowerup::Start() { StartCoroutine(ObserveNextFrame()); }

engine::Routine TripleNextPowerup::ObserveNextFrame() {
    // A frame later, so the take that created this object is not the one tripled.
    co_await engine::NextFrame();
    _applied = Observe(this, &TripleNextPowerup::OnPowerupApplied, Powerup::AppliedNotifcation);
}

void TripleNextPowerup::OnDestroy() {
    _applied.Reset();
}

void TripleNextPowerup::OnPowerupApplied(engine::Object* sender, NotificationArg) {
    if (used) return;
    auto* powerup = dynamic_cast<Powerup*>(sender);
    if (!powerup) return;
    // Set before the Equip calls, so an applied notification raised during them returns at the
    // check above instead of tripling again.
    used = true;
    PlayerPerks* perks = nullptr;
    if (Player::PlayerController* player = Player::PlayerController::Instance.get()) {
        perks = player->playerPerks.get();
        if (!perks) perks = player->gameObject()->GetComponentInChildren<PlayerPerks>(true);
    }
    if (perks) {
        perks->Equip(powerup);
        perks->Equip(powerup);
    }
    // The object goes even when no PlayerPerks was found, so the effect is then spent without
    // extra takes.
    engine::Object::Destroy(gameObject());
}

}  // namespace kelvane::PowerupSystem
