/*
 * Two components built around the shared ThunderGenerator. ThunderOnHit rolls a chance on a player
 * hit and asks for a bolt, while ExtraDamageEveryNthThunder listens for the hit event and changes
 * the generator's damage modifier between strikes. Bolts from the first therefore count towards
 * the second.
 */
#include "combat/elements/ThunderCompanions.h"

#include "combat/elements/ThunderGenerator.h"
#include "core/NotificationExtensions.h"
#include "engine/core/Random.h"
#include "engine/reflect/Reflect.h"
#include "player/Ammo.h"
#include "player/PlayerController.h"

namespace kelvane {

ENGINE_TYPE(ThunderOnHit, PlayerHitObserver) {
    t.Field("chanceToHit", &ThunderOnHit::chanceToHit).Field("baseDamage", &ThunderOnHit::baseDamage);
}
ENGINE_TYPE(ExtraDamageEveryNthThunder, engine::Behaviour) {
    t.Field("damageBonus", &ExtraDamageEveryNthThunder::damageBonus)
        .Field("activationThreshold", &ExtraDamageEveryNthThunder::activationThreshold);
}

void ThunderOnHit::Start() {
    TGen = ThunderGenerator::SharedInstance;
    PlayerHitObserver::Start();
}

void ThunderOnHit::OnEnemyHit(engine::GameObject* hit, Health*) {
    if (!engine::Random::Chance(chanceToHit)) return;
    // Falls back to the current shared generator when none was there at Start or the cached one is
    // gone.
    if (ThunderGenerator* g = TGen ? TGen.get() : ThunderGenerator::SharedInstance.get()) g->GenerateAt(hit, baseDamage);
}

void ExtraDamageEveryNthThunder::Start() {
    TG = ThunderGenerator::SharedInstance;
    if (!ammo)
        if (auto* p = Player::PlayerController::Instance.get()) ammo = p->ammo;
    AddObserver(this, &ExtraDamageEveryNthThunder::OnThunderHit, ThunderGenerator::ThunderHitEvent);
    _observing = true;
}

void ExtraDamageEveryNthThunder::OnDestroy() {
    // Removes the observer only if Start added it, since a component can be destroyed before its
    // first frame.
    if (_observing) RemoveObserver(this, &ExtraDamageEveryNthThunder::OnThunderHit, ThunderGenerator::ThunderHitEvent);
    _observing = false;
}

void ExtraDamageEveryNthThunder::OnThunderHit(engine::Object*, NotificationArg) {
    ThunderGenerator* g = TG.get();
    if (!g) return;
    ++_counter;
    // The event is posted after a strike has dealt its damage, so the bonus must be added one
    // strike early. With a threshold of 5, the 4th event adds it, the 5th strike uses it, and the
    // 5th event removes it, refunds a round and restarts the count at 0.
    if (_counter == activationThreshold - 1) {
        g->damageMod.AddMultiplierBonus(damageBonus);
    } else if (_counter >= activationThreshold) {
        _counter = 0;
        // Takes the bonus back by adding its negative, so damageBonus must not change in between.
        g->damageMod.AddMultiplierBonus(-damageBonus);
        if (ammo) ammo->GainAmmo(1);
    }
}

}  // namespace kelvane
