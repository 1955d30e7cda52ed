/*
 * Finishes off an enemy after a player's hit has left it with a small enough share of its HP.
 */
#include "combat/AutoKillBelowHP.h"

#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(AutoKillBelowHP, PlayerHitObserver) { t.Field("autoKillPercent", &AutoKillBelowHP::autoKillPercent); }

void AutoKillBelowHP::OnEnemyHit(engine::GameObject*, Health* health) {
    if (health->maxHP() == 0) return;
    const float share = static_cast<float>(health->HP) / static_cast<float>(health->maxHP());
    // With autoKillPercent 0.1, 10 of 100 HP is killed and 11 is not; 0 HP is skipped as already
    // dead.
    if (share <= autoKillPercent && health->HP != 0) health->AutoKill(true);
}

}  // namespace kelvane
