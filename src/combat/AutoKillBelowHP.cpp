#include "combat/AutoKillBelowHP.h"

#include "combat/CombatPlayer.h"
#include "combat/Health.h"
#include "combat/Projectile.h"
#include "core/NotificationExtensions.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(AutoKillBelowHP, engine::Behaviour) { t.Field("autoKillPercent", &AutoKillBelowHP::autoKillPercent); }

void AutoKillBelowHP::Start() {
    // See FlatDamageUp: the player's object as sender is the filter.
    _observed = CombatPlayerObject();
    if (_observed) AddObserver(this, &AutoKillBelowHP::OnImpact, Projectile::ImpactEvent, _observed);
}

void AutoKillBelowHP::OnDestroy() {
    if (_observed) RemoveObserver(this, &AutoKillBelowHP::OnImpact, Projectile::ImpactEvent, _observed);
}

void AutoKillBelowHP::OnImpact(engine::Object*, NotificationArg arg) {
    auto* hit = arg.As<engine::GameObject>();
    if (!hit || hit->tag.find("Enemy") == std::string::npos) return;
    Health* health = hit->GetComponent<Health>();
    if (!health || health->maxHP() == 0) return;
    const float share = static_cast<float>(health->HP) / static_cast<float>(health->maxHP());
    if (share <= autoKillPercent && health->HP != 0) health->AutoKill(true);
}

}  // namespace kelvane
