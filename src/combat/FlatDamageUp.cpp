#include "combat/FlatDamageUp.h"

#include "combat/CombatPlayer.h"
#include "combat/Health.h"
#include "combat/Projectile.h"
#include "core/NotificationExtensions.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(FlatDamageUp, engine::Behaviour) { t.Field("damage", &FlatDamageUp::damage); }

void FlatDamageUp::Start() {
    // Hits are told from the player's object, so observing that sender is the filter; a
    // null sender would mean every sender (summons' hits too).
    _observed = CombatPlayerObject();
    if (_observed) AddObserver(this, &FlatDamageUp::OnImpact, Projectile::ImpactEvent, _observed);
}

void FlatDamageUp::OnDestroy() {
    if (_observed) RemoveObserver(this, &FlatDamageUp::OnImpact, Projectile::ImpactEvent, _observed);
}

void FlatDamageUp::OnImpact(engine::Object*, NotificationArg arg) {
    auto* hit = arg.As<engine::GameObject>();
    if (!hit || hit->tag.find("Enemy") == std::string::npos) return;
    if (auto* health = hit->GetComponent<Health>()) health->HPChange(-damage);
}

}  // namespace kelvane
