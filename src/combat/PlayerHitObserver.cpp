#include "combat/PlayerHitObserver.h"

#include "combat/CombatPlayer.h"
#include "combat/Projectile.h"
#include "core/NotificationExtensions.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(PlayerHitObserver, engine::Behaviour) {}

void PlayerHitObserver::Start() {
    // Hits are told from the player's object, so observing that sender is the filter; a
    // null sender would mean every sender (summons' hits too).
    if (const engine::Object* player = CombatPlayerObject())
        _impacts = Observe(this, &PlayerHitObserver::OnImpact, Projectile::ImpactEvent, player);
}

void PlayerHitObserver::OnDestroy() { _impacts.Reset(); }

void PlayerHitObserver::OnImpact(engine::Object*, NotificationArg arg) {
    auto* hit = arg.As<engine::GameObject>();
    if (!hit || hit->tag.find("Enemy") == std::string::npos) return;
    if (Health* health = hit->GetComponent<Health>()) OnEnemyHit(hit, health);
}

}  // namespace kelvane
